# Two precompiled headers, each compiled once and shared by every target: the standard
# library headers the engine uses everywhere, and those plus the test framework for the test
# files. Reading them costs a unity batch a second or two of its compile; loading the
# precompiled form takes a fraction of that.
#
# They serve the instrumented tree. In an optimised GCC build, code inlined from a
# precompiled standard library loses its system-header standing, and GCC's array-bounds
# check then reports its known false positives in the string code; a build through a
# compiler cache would pass the cache by for every file that uses one. Without the shared
# headers every file must name what it includes, and such a build shows where one does not.
#
# A shared header is valid only for code compiled with the same options, so a target that
# sets compile options of its own (the generator's strict floating point, for one) compiles
# without it, as do C targets.
if(GLOOM_SANITIZE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(gloom_precompiled_default ON)
else()
    set(gloom_precompiled_default OFF)
endif()
option(GLOOM_PRECOMPILED_HEADERS "Share precompiled standard library and test framework headers"
       ${gloom_precompiled_default})

set(GLOOM_STANDARD_HEADERS
    <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <cstddef> <cstdint>
    <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set> <span>
    <sstream> <stdexcept> <string> <string_view> <system_error> <unordered_map> <utility>
    <variant> <vector>)

# Every target that CMake builds from the project's own sources, in every folder.
function(gloom_collect_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        gloom_collect_targets(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether `target` compiles C++ sources, no C ones, with no options beyond the project's.
function(gloom_can_share_headers target reference out)
    set(${out} FALSE PARENT_SCOPE)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(c|cc|cpp|cxx)$")
    list(FILTER sources EXCLUDE REGEX "^\\$<")
    set(c_sources ${sources})
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    if(NOT sources OR c_sources)
        return()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(reference_options ${reference} COMPILE_OPTIONS)
    if(NOT "${options}" STREQUAL "${reference_options}")
        return()
    endif()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# Called once the whole tree is read, after the test program is set up.
function(gloom_share_precompiled_headers)
    if(NOT GLOOM_PRECOMPILED_HEADERS)
        return()
    endif()
    set(anchor ${CMAKE_BINARY_DIR}/precompiled_headers/anchor.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "// Gives the shared precompiled headers a target.\n")

    add_library(gloom_standard_headers OBJECT ${anchor})
    target_precompile_headers(gloom_standard_headers PRIVATE ${GLOOM_STANDARD_HEADERS})
    add_library(gloom_test_headers OBJECT ${anchor})
    target_precompile_headers(gloom_test_headers PRIVATE ${GLOOM_STANDARD_HEADERS}
                              <gtest/gtest.h> <gmock/gmock.h>)
    target_compile_options(gloom_test_headers PRIVATE ${GLOOM_TEST_COMPILE_OPTIONS})
    target_link_libraries(gloom_test_headers PRIVATE GTest::gtest GTest::gmock)

    get_property(test_parts GLOBAL PROPERTY GLOOM_TEST_PARTS)
    gloom_collect_targets(${PROJECT_SOURCE_DIR} targets)
    list(REMOVE_ITEM targets gloom_standard_headers gloom_test_headers)
    foreach(target ${targets})
        if(target IN_LIST test_parts)
            set(headers gloom_test_headers)
        else()
            set(headers gloom_standard_headers)
        endif()
        gloom_can_share_headers(${target} ${headers} shares)
        if(shares)
            target_precompile_headers(${target} REUSE_FROM ${headers})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL gloom_share_precompiled_headers)
