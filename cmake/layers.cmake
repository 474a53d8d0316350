find_package(PkgConfig REQUIRED)

# Lets `target` and its users include "<name>/..." for the current source folder.
#
# The project's root is on nobody's include path. A layer is found through a folder that holds
# nothing but a link to it, so including a layer that is not linked fails to compile.
function(jamjar_expose_folder target name)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# Makes the library `target` from every source below the current folder.
function(jamjar_add_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" PRECOMPILED "")
    if(NOT layer_PRECOMPILED)
        set(layer_PRECOMPILED library_headers)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${target} STATIC ${sources})
    jamjar_expose_folder(${target} ${name})
    jamjar_use_precompiled(${target} ${layer_PRECOMPILED})
endfunction()
