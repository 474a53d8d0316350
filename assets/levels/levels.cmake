# Compiles the level sources of this folder into the game's level documents and their previews.
# A level's ID is its file's name. The tool reads the packaged catalogue, so it runs after it.
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.yaml)
set(levels_packaged LevelScriptOrdered/LevelsPreview.ks)
foreach(source IN LISTS sources)
    get_filename_component(id ${source} NAME_WE)
    list(APPEND levels_packaged LevelScriptOrdered/level_${id}.ks)
endforeach()
list(TRANSFORM levels_packaged PREPEND ${JAMJAR_PACKAGE_DIR}/ OUTPUT_VARIABLE levels_outputs)
add_custom_command(
    OUTPUT ${levels_outputs}
    COMMAND level_tool ${JAMJAR_PACKAGE_DIR} ${sources}
    DEPENDS ${sources} level_tool ${JAMJAR_PACKAGE_DIR}/Data/LevelContent.ks
    COMMENT "Compiling the levels"
    VERBATIM)
jamjar_package(${levels_packaged})
