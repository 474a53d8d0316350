# Parsing library headers is more than half of all compiling, so it is done once.
#
# CMake's own precompiled headers hold the path of the checkout, and no two checkouts could share a
# ccache. These are made from no file of the project, and come out the same everywhere.

# Makes the target `name`, which jamjar_use_precompiled takes, from HEADERS and with extra OPTIONS.
function(jamjar_precompile name)
    cmake_parse_arguments(PARSE_ARGV 1 given "" "" "HEADERS;OPTIONS")
    if(NOT JAMJAR_PRECOMPILE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        return()
    endif()

    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    get_directory_property(options COMPILE_OPTIONS)
    # The engine's own definitions are those that change what the library headers mean.
    set(definitions "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:engine,COMPILE_DEFINITIONS>>")
    list(TRANSFORM given_HEADERS PREPEND --include=)

    set(file ${PROJECT_BINARY_DIR}/${name}.pch)
    add_custom_command(
        OUTPUT ${file}
        COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${options} -std=c++${CMAKE_CXX_STANDARD}
            "-D$<JOIN:${definitions},;-D>" ${given_OPTIONS} ${given_HEADERS}
            -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -MD -MF ${file}.d -x c++-header /dev/null -o ${file}
        DEPFILE ${file}.d
        COMMENT "Precompiling ${name}"
        COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(${name} DEPENDS ${file})
endfunction()

function(jamjar_use_precompiled target name)
    if(TARGET ${name})
        add_dependencies(${target} ${name})
        target_compile_options(${target} PRIVATE
            "SHELL:-include-pch \"${PROJECT_BINARY_DIR}/${name}.pch\"")
    endif()
endfunction()

set(library_headers
    algorithm any array atomic cmath coroutine deque functional map memory mutex optional ranges set
    span string typeindex unordered_map variant vector
    fmt/core.h glm/ext/quaternion_float.hpp glm/mat4x4.hpp tsl/ordered_map.h)
jamjar_precompile(library_headers HEADERS ${library_headers})
