# Bakes the SVG files of this folder into the package. README.md describes the steps.
find_program(JAMJAR_RSVG rsvg-convert REQUIRED)
find_path(JAMJAR_FONT_DIR Dosis-ExtraBold.otf
    PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES opentype/dosis REQUIRED)

set(art_dir ${CMAKE_CURRENT_LIST_DIR})
set(art_work_dir ${CMAKE_CURRENT_BINARY_DIR}/art)
file(GLOB art_libraries CONFIGURE_DEPENDS ${art_dir}/shared/*.svg)

# Steps depend on the tool's own code and not on its executable, which is linked anew after every
# change to the engine.
set(art_tool_code $<TARGET_OBJECTS:atlas> $<TARGET_OBJECTS:atlas_tool>
    ${PROJECT_SOURCE_DIR}/engine/image/image.cpp)

# The rasteriser sees our typeface and no other, so lettering is the same on every machine.
file(CONFIGURE OUTPUT ${art_work_dir}/fonts.conf CONTENT [[
<fontconfig>
  <dir>@JAMJAR_FONT_DIR@</dir>
  <cachedir>@art_work_dir@/font-cache</cachedir>
</fontconfig>
]] @ONLY)

# Bakes `name`.svg, given relative to this folder, into an SVG and a PNG in the work folder.
function(jamjar_bake_svg name)
    set(source ${art_dir}/${name}.svg)
    set(baked ${art_work_dir}/${name})
    cmake_path(GET source PARENT_PATH folder)
    file(GLOB defaults CONFIGURE_DEPENDS ${folder}/defaults.xml)
    set(inputs ${source} ${defaults} ${art_dir}/defaults.xml ${art_libraries})
    add_custom_command(
        OUTPUT ${baked}.svg
        COMMAND atlas_tool prepare ${baked}.svg ${inputs}
        DEPENDS ${inputs} ${art_tool_code}
        COMMENT "Preparing ${name}.svg"
        VERBATIM)
    add_custom_command(
        OUTPUT ${baked}.png
        COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${art_work_dir}/fonts.conf
                ${JAMJAR_RSVG} --output ${baked}.png ${baked}.svg
        DEPENDS ${baked}.svg ${art_work_dir}/fonts.conf
        COMMENT "Rasterising ${name}.svg"
        VERBATIM)
endfunction()

function(jamjar_check_art_name name)
    cmake_path(GET name FILENAME stem)
    if(NOT stem MATCHES "^[A-Z][A-Za-z0-9]*(_[A-Z][A-Za-z0-9]*)*$")
        message(FATAL_ERROR "${art_dir}/${name}.svg: the name must be in PascalCase, with words joined by underscores at most")
    endif()
    get_property(first GLOBAL PROPERTY JAMJAR_ART_${stem})
    if(first)
        message(FATAL_ERROR "${art_dir}/${name}.svg: the name is taken by ${first}.svg")
    endif()
    set_property(GLOBAL PROPERTY JAMJAR_ART_${stem} ${name})
endfunction()

# Makes an atlas of `folder`, or of "textures" a texture from each of its files.
function(jamjar_bake_folder folder)
    file(GLOB names CONFIGURE_DEPENDS RELATIVE ${art_dir} ${art_dir}/${folder}/*.svg)
    list(TRANSFORM names REPLACE "\\.svg$" "")
    foreach(name IN LISTS names)
        jamjar_check_art_name(${name})
        jamjar_bake_svg(${name})
        list(APPEND prepared ${art_work_dir}/${name}.svg)
        list(APPEND pictures ${art_work_dir}/${name}.png)
    endforeach()

    set(outputs atlases/${folder}.yaml)
    if(folder STREQUAL "textures")
        set(command list)
        foreach(name IN LISTS names)
            jamjar_package_copy(${art_work_dir}/${name}.png ${name}.png)
        endforeach()
    else()
        set(command pack)
        list(APPEND outputs atlases/${folder}-0.png)
    endif()
    jamjar_package(${outputs})
    list(TRANSFORM outputs PREPEND ${JAMJAR_PACKAGE_DIR}/)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND atlas_tool ${command} ${outputs} ${prepared}
        DEPENDS ${prepared} ${pictures} ${art_tool_code}
        COMMENT "Packing ${folder}"
        VERBATIM)
endfunction()

file(GLOB art_folders CONFIGURE_DEPENDS RELATIVE ${art_dir} ${art_dir}/*/*.svg)
list(TRANSFORM art_folders REPLACE "/.*" "")
list(REMOVE_DUPLICATES art_folders)
list(REMOVE_ITEM art_folders shared)
foreach(folder IN LISTS art_folders)
    jamjar_bake_folder(${folder})
endforeach()

jamjar_bake_svg(icon)
jamjar_package_copy(${art_work_dir}/icon.png icon.png)
jamjar_package_copy(${JAMJAR_FONT_DIR}/Dosis-Bold.otf fonts/Regular.otf)
jamjar_package_copy(${JAMJAR_FONT_DIR}/Dosis-ExtraBold.otf fonts/Heavy.otf)
