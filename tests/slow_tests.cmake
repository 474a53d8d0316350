# Read by ctest once the game's tests are listed: the time that the slowest of them may take,
# beyond ctest's default. The bot on a board of every piece plays 2,000 moves in each mode, which
# the sanitizers slow down to a quarter of an hour; its cost has ctest start it before the others,
# so that the rest run beside it. A test of a table is listed with its parameter.
foreach(mode Swap Tap Chain)
    set_tests_properties(
        "Play/EveryPieceBot.SettlesEveryTurnOfTwoThousand/${mode}  # GetParam() = \"${mode}\""
        PROPERTIES TIMEOUT 1800 COST 10000)
endforeach()
