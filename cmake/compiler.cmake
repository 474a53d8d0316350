if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR
        "g++ ${CMAKE_CXX_COMPILER_VERSION} miscompiles coroutines: it frees an aggregate temporary "
        "of a co_yield expression twice. Use clang 19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

find_program(JAMJAR_CCACHE ccache)
if(JAMJAR_CCACHE)
    # Relative paths let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${JAMJAR_CCACHE})
endif()

find_program(JAMJAR_LLD ld.lld-19)
if(JAMJAR_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_link_options(--ld-path=${JAMJAR_LLD})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
# Designated initialisers leave fields at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)
# In libstdc++ 12, std::stable_sort calls a function that the library itself marks as deprecated,
# and clang blames the caller. This drops the library's own marks and no others.
add_compile_options(-U__DEPRECATED)
# A fused multiply-add rounds differently, and a seed must play the same game in every build.
add_compile_options(-ffp-contract=off)

# Some libraries ask for this, and a precompiled header must agree with all who use it.
add_compile_options(-pthread)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

if(JAMJAR_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    set(CMAKE_CXX_FLAGS_DEBUG "-g1")
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()
