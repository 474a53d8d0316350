# The defaults are public. A publisher sets keys of their own once: a game cannot read the files
# that it saved under other player and settings keys.
set(JAMJAR_STORAGE_KEY "h4Vn8Kc2Zr6Yd1Gw5Ts9" CACHE STRING "The text key of the encrypted storages")
set(JAMJAR_PROPERTY_KEY "bXeLqRtHwMzCkUfNpDyA" CACHE STRING "The text key of the property files")
set(JAMJAR_PLAYER_KEY "j3Fu7Pa5Ex9Sg2M" CACHE STRING "The text key of the player data")
set(JAMJAR_SETTINGS_KEY "Qm7Tx2Wv9Lp4Rk8Ns3Bd" CACHE STRING "The text key of the settings file")

# The keys go into a source file: as definitions they would be in every log of a failed command.
function(jamjar_add_text_keys target)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/text_keys.cpp.in text_keys.cpp @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/text_keys.cpp)
endfunction()
