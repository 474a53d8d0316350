/*
 * Checks how the swap mode recognises matches, chooses between overlapping ones, places the bomb
 * of a rule and reads its settings. The board tests build a small board from rows of text, set
 * rules and switches on its mode, and then either ask MatchAnaliz about one slot or start the turn
 * loop and run it to the next wait. The outcome is read back as rows, announced solutions, score
 * and the chips themselves. Rules and switches go in between Build and the start, as the first
 * matching pass already uses them. Rule fitting and serialization are tested without a board.
 */
#include "base/serialization/serializator.h"
#include "match_three_fixture.h"

namespace KMatchThree::SwapTesting {
namespace {

using testing::ElementsAre;
using Combination = MatchThreeGameplay::Combination;
using SolutionType = MatchThreeGameplay::SolutionType;

// Adds bomb rules to the current mode and records the solutions that it announces. Both helpers
// act on the objects of the present board, so a test calls them after Build.
class SwapMatching : public SwapBoard {
protected:
    // Appends to the end of the list, and the order of the calls matters: the first rule that fits
    // a match gives its bomb.
    void Rule(std::string bomb, Combination::Type type, int count) {
        auto rule = std::make_shared<Combination>();
        rule->bomb = std::move(bomb);
        rule->type = type;
        rule->count = count;
        mode->combinations.push_back(std::move(rule));
    }

    // Every match announced from now on.
    void Watch() {
        // The handler gets a reference, so each solution is copied to be compared after the loop
        // has gone on. The subscription is kept in a member so that it outlasts this call.
        announced = field->Events()->onMatchSoultion.Subscribe(
            [this](MatchThreeGameplaySolution& solution) { solutions.push_back(solution); });
    }

    Subscription announced;
    std::vector<MatchThreeGameplaySolution> solutions;
};

// MatchAnaliz is called on a built board whose loop has not started, so no match is removed
// meanwhile and the answer depends on the rows, the cell and the squares switch.
TEST_F(SwapMatching, AnalysesTheLinesAndSquaresThatTheSlotStandsIn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int2 cell;
        bool squares;
        SolutionType type;
        int potential;
        int colour;
    };
    const std::vector<std::string> ell = {"0..", "0..", "000"};
    const std::vector<std::string> square = {"001", "001"};
    // Cells count from the bottom left, so {0, 0} is the corner of the L. Potential counts a
    // shared chip once: the L has 3 + 3 - 1 = 5, as the corner is in both arms, and the line with
    // the square has 3 + 4 - 2 = 5, as they share two chips. For the universal chip, the column
    // u222 gives 4 against 3 for the row 11u; with one 2 fewer both give 3 and the row wins.
    const Case cases[] = {
        {"a line of three", {"000"}, {1, 0}, true, SolutionType::Horizontal, 3, 0},
        {"the corner of an L", ell, {0, 0}, true, SolutionType::Cross, 5, 0},
        {"an arm of the L", ell, {2, 0}, true, SolutionType::Horizontal, 3, 0},
        {"its other arm", ell, {0, 2}, true, SolutionType::Vertical, 3, 0},
        {"a square", square, {1, 1}, true, SolutionType::Square, 4, 0},
        {"a square when squares are off", square, {1, 1}, false, SolutionType::None, 0, 0},
        {"a line and a square",
         {"00..", "000."},
         {0, 0},
         true,
         SolutionType::Horizontal | SolutionType::Square,
         5,
         0},
        // Every cell is compared with the centre, not with the cell before it.
        {"a pair beyond a universal chip", {"0u1"}, {0, 0}, true, SolutionType::None, 0, 0},
        {"a universal chip takes the larger match",
         {"11u", "..2", "..2", "..2"},
         {2, 3},
         true,
         SolutionType::Vertical,
         4,
         2},
        {"and the earlier side on a tie",
         {"11u", "..2", "..2"},
         {2, 2},
         true,
         SolutionType::Horizontal,
         3,
         1},
        {"a block breaks the line", {"00#0"}, {0, 0}, true, SolutionType::None, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.rows);
        // Set in both directions, so that a case depends neither on the default nor on the case
        // before it.
        mode->squaresMatch = test.squares;
        const auto solution = mode->MatchAnaliz(At(test.cell.X(), test.cell.Y()));
        // No match comes back as a null pointer, not as a solution of type None, so there is
        // nothing more to check.
        if (test.type == SolutionType::None) {
            EXPECT_EQ(solution, nullptr);
            continue;
        }
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->type, test.type);
        EXPECT_EQ(solution->potential, test.potential);
        // The contents must be as many as the potential, which also shows that a chip shared by
        // two shapes is listed once.
        EXPECT_EQ(solution->Count(), test.potential);
        EXPECT_EQ(solution->colorInfo, ItemColorInfo::ByID(test.colour));
        EXPECT_EQ(solution->center, test.cell);
        EXPECT_EQ(solution->contents.front(),
                  At(test.cell.X(), test.cell.Y())->GetCurrentContent());
        // ChipAt gives null for another kind of chip, so this runs just for the cells that hold a
        // universal one. It took part in a match of colour 1 or 2, yet must still report itself as
        // universal.
        if (const auto universal = ChipAt<CoconutCandy>(test.cell.X(), test.cell.Y()))
            EXPECT_EQ(universal->ColorInfo(), ItemColorInfo::Universal) << "after it stood in";
    }
}

TEST_F(SwapMatching, FitsTheBombRulesByShapeAndCount) {
    // The contents are null entries, so a rule can go only by the shape and the number of contents
    // here.
    const auto solution = [](SolutionType type, int count) {
        MatchThreeGameplaySolution made;
        made.type = type;
        made.contents.resize(static_cast<std::size_t>(count));
        return made;
    };
    struct Case {
        Combination::Type rule;
        SolutionType shape;
        bool squares;
        bool fits;
    };
    using T = Combination::Type;
    const SolutionType row = SolutionType::Horizontal;
    const SolutionType column = SolutionType::Vertical;
    const SolutionType cross = SolutionType::Cross;
    const SolutionType square = SolutionType::Square;
    // The last flag is the answer expected at the full count. Horizontal accepts a cross, which
    // contains a row, while SingleLine refuses it. With squares off, the Square rule fails on a
    // square, but Any still takes the same shape.
    const Case cases[] = {
        {T::Any, square, false, true},        {T{}, cross, true, true},
        {T::Lined, square, true, true},       {T::Horizontal, row, true, true},
        {T::Horizontal, cross, true, true},   {T::Horizontal, column, true, false},
        {T::Vertical, column, true, true},    {T::Vertical, row, true, false},
        {T::Cross, cross, true, true},        {T::Cross, row, true, false},
        {T::SingleLine, row, true, true},     {T::SingleLine, cross, true, false},
        {T::SingleLine, square, true, false}, {T::Square, square, true, true},
        {T::Square, square, false, false},    {T::Square, row, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(test.rule) << " on " << static_cast<int>(test.shape));
        Combination rule;
        rule.type = test.rule;
        rule.count = 4;
        EXPECT_EQ(rule.Fits(solution(test.shape, 4), test.squares), test.fits);
        // One content short of the rule's 4 fails even where the shape fits, so both conditions
        // must hold.
        EXPECT_FALSE(rule.Fits(solution(test.shape, 3), test.squares)) << "too few contents";
    }
}

// Each of the three chips of colour 0 can be the centre of the same line, which makes three
// candidates for one match. The counts below tell one resolution from three.
TEST_F(SwapMatching, ResolvesOneOfTheCandidatesOfALineAndHitsEachChipOnce) {
    Build({"0001", "1223"});
    Watch();
    // Read before the loop starts, since the first matching raises it.
    const int matchDate = mode->matchDate;
    ASSERT_TRUE((field->Start(), RunToWait()));
    ASSERT_EQ(solutions.size(), 1);
    EXPECT_EQ(solutions[0].potential, 3);
    EXPECT_EQ(solutions[0].colorInfo, ItemColorInfo::ByID(0));
    EXPECT_EQ(solutions[0].bomb, nullptr);
    EXPECT_EQ(score->Value(), 30);
    EXPECT_EQ(mode->matchDate, matchDate + 1) << "one resolution, though three candidates";
    EXPECT_THAT(Rows(), ElementsAre("...1", "1223"));
}

TEST_F(SwapMatching, PutsTheBombAtTheMovedChipOrElseInTheMiddleOfTheLine) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int count;
        // The swap that makes the line, if it is not ready.
        int2 moved;
        std::vector<std::string> after;
    };
    // A ready line has no moved chip, so the bomb goes to its middle: x 2 of five, and x 1 of
    // four, the left one of the two middle cells. In the last case the 0 at (2, 1) goes down to
    // (2, 0) and completes 0000, so the bomb appears there at x 2 instead of x 1, and the 1 ends
    // up above it.
    const Case cases[] = {
        {"a ready line of five", {".....", "00000"}, 5, int2::Null, {".....", "..L.."}},
        {"a ready line of four", {"....", "0000"}, 4, int2::Null, {"....", ".L.."}},
        {"a line of four made by a swap", {"..0.", "0010"}, 4, {2, 1}, {"..1.", "..L."}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.rows);
        Rule("line", Combination::Type::SingleLine, test.count);
        field->Start();
        if (test.moved.IsNull()) {
            // RunToWait stops before the wait looks for moves or shuffles, so the rows are read as
            // the matching left them.
            ASSERT_TRUE(RunToWait());
        } else {
            // The swap needs a loop that waits for the player, so the board settles first.
            ASSERT_TRUE(Settle());
            mode->SwapByPlayer(At(test.moved.X(), test.moved.Y()),
                               At(test.moved.X(), test.moved.Y() - 1));
            ASSERT_TRUE(RunToWait());
        }
        EXPECT_EQ(Rows(), test.after);
        // The rule made the only bomb on this board, so asking by type finds the right one.
        const auto bomb = field->GetContext()->Get<Flare>();
        ASSERT_TRUE(bomb);
        EXPECT_EQ(bomb->ColorInfo(), ItemColorInfo::ByID(0)) << "the colour of its match";
        EXPECT_EQ(bomb->emitType, SlotContent::EmitType::Matching);
        EXPECT_EQ(bomb->explosions, 0) << "the pass that made it does not hit it";
    }
}

// Seen from the corner, the cross holds 5 chips and beats the arms, which see 3 each. The first
// rule is passed over, as a cross is no single line, and the second fits with exactly 5.
TEST_F(SwapMatching, GivesTheCornerOfAnLTheFirstRuleThatFitsBothDirections) {
    Build({"0..", "0..", "000"});
    Rule("dud", Combination::Type::SingleLine, 4);
    Rule("line", Combination::Type::Cross, 5);
    Watch();
    field->Start();
    ASSERT_TRUE(RunToWait());
    ASSERT_EQ(solutions.size(), 1);
    EXPECT_EQ(solutions[0].type, SolutionType::Cross);
    EXPECT_THAT(Rows(), ElementsAre("...", "...", "L.."));
}

TEST_F(SwapMatching, PutsTheBombOfASquareOnAPlainChipOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool squares;
        std::vector<std::string> after;
    };
    // Four plain chips leave the bomb at (0, 0). X is a bomb of colour 9, so XX over X9 is still a
    // square of one colour, and the new bomb goes to (1, 0), where the plain 9 stands.
    const Case cases[] = {
        {"at the analysed cell", {"00", "00"}, true, {"..", "L."}},
        {"nowhere while squares are off", {"00", "00"}, false, {"00", "00"}},
        {"at the one plain chip", {"XX", "X9"}, true, {"..", ".L"}},
        // The bombs of the square are being hit and have not exploded yet; a new one must not
        // take their slots.
        {"nowhere without a plain chip", {"XX", "XX"}, true, {"..", ".."}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.rows);
        mode->squaresMatch = test.squares;
        Rule("line", Combination::Type::Square, 4);
        field->Start();
        ASSERT_TRUE(RunToWait());
        EXPECT_EQ(Rows(), test.after);
    }
}

TEST_F(SwapMatching, LetsTheBetterOfTwoCandidatesThatShareAChipTakeIt) {
    // The universal chip ends a red pair and a blue line of three; the blue match is larger.
    Build({"11u", "..2", "..2", "..2"});
    Watch();
    field->Start();
    ASSERT_TRUE(RunToWait());
    // The line of four uses up the universal chip, so the red pair is left with two chips and no
    // second match is announced.
    ASSERT_EQ(solutions.size(), 1);
    EXPECT_EQ(solutions[0].colorInfo, ItemColorInfo::ByID(2));
    // The pair stays above empty slots: nothing falls or refills on this board.
    EXPECT_THAT(Rows(), ElementsAre("11.", "...", "...", "..."));
}

TEST_F(SwapMatching, GathersThePlainChipsIntoTheBombSlotUnlessAnimationsAreOff) {
    for (const bool animations : {true, false}) {
        SCOPED_TRACE(animations);
        Build({"00000"});
        Rule("line", Combination::Type::SingleLine, 5);
        // Replaced before the start, so that the whole match is resolved under it.
        if (!animations)
            field->SetSimulation(std::make_shared<FastForwardSimulation>());
        const auto end = ChipAt(0, 0);
        const float start = end->Position().x;
        float furthest = start;
        field->Start();
        // The position is sampled after each frame until the chip dies, because the movement is
        // over by then. The limit of 60 frames is one second.
        for (int frame = 0; frame < 60 && end->IsAlive(); ++frame) {
            Frame();
            furthest = std::max(furthest, end->Position().x);
        }
        EXPECT_FALSE(end->IsAlive());
        // The chip starts at x 0 and the bomb slot is x 2. With animations it must have moved
        // right by more than .3, and without them it must not.
        EXPECT_EQ(furthest > start + .3f, animations);
        EXPECT_THAT(Rows(), ElementsAre("..L.."));
    }
}

TEST_F(SwapMatching, ReadsAndWritesItsSettingsAfterThoseOfTheTurnLoop) {
    // The shape of a rule is read from ctype, since the key type already names the class to
    // create. In a recipe, first and second are the keys of firstChip and secondChip.
    const auto read = Read<MatchThreeGameplay>(R"({type: KMatchThree.Core.MatchThreeGameplay,
        hintDelay: 5, squares: false, swapDuration: 0.5, swapOffset: 0.1,
        swapBouncing: {type: KMatchThree.Core.ExplosionParameters, radius: 2, force: 3}, combinations: {
            {type: "KMatchThree.Core.MatchThreeGameplay+Combination", bomb: line, count: 5, ctype: 9}},
        mixes: {{type: KMatchThree.Core.ChipMixRecipe, first: spark, second: pop, mix: blend}}})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->squaresMatch);
    EXPECT_EQ(read->swapDuration, .5f);
    EXPECT_EQ(read->swapOffset, .1f);
    EXPECT_EQ(read->swapBouncing.force, 3);
    ASSERT_EQ(read->combinations.size(), 1);
    EXPECT_EQ(read->combinations[0]->bomb, "line");
    EXPECT_EQ(read->combinations[0]->type, Combination::Type::SingleLine);
    EXPECT_EQ(read->combinations[0]->count, 5);
    ASSERT_EQ(read->mixes.size(), 1);
    EXPECT_EQ(read->mixes[0]->mix, "blend");
    EXPECT_THAT(KeysOf(*read->combinations[0]), ElementsAre("type", "bomb", "count", "ctype"));

    const auto keys = KeysOf(*read);
    const auto after = std::find(keys.begin(), keys.end(), "shuffleFailReason");
    // Fatal, because the next check starts one past this position.
    ASSERT_NE(after, keys.end());
    // These keys must follow the last one of the turn loop in exactly this order. The text above
    // had no matchBouncing or selectBouncing, and they are written all the same.
    EXPECT_THAT(std::vector(after + 1, keys.end()),
                ElementsAre("squares", "swapDuration", "swapOffset", "swapBouncing",
                            "matchBouncing", "selectBouncing", "combinations", "mixes"));
    const auto copy = Clone(read);
    EXPECT_EQ(copy->combinations[0]->count, 5);
    EXPECT_EQ(copy->mixes[0]->secondChip, "pop");

    // Absent lists read as empty ones.
    const auto plain = Read<MatchThreeGameplay>("{type: KMatchThree.Core.MatchThreeGameplay}");
    // Settings left out of the text keep their defaults: no rules, squares on and a swap duration
    // of .2.
    EXPECT_TRUE(plain->combinations.empty());
    EXPECT_TRUE(plain->squaresMatch);
    EXPECT_EQ(plain->swapDuration, .2f);
}

} // namespace
} // namespace KMatchThree::SwapTesting
