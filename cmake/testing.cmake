# gloom_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Compiles one module's test files as the object library <name>, so that compile
# definitions and dependencies are set on <name> as on any target. Every module's tests are
# linked into one GoogleTest program, build/gloom_tests, whose cases are registered with
# CTest one by one: each still runs in a process of its own. One program instead of one per
# module saves dozens of links of the same engine libraries. Discovery runs just before the
# tests, so a sanitizer build never runs test programs while it compiles.
#
# Like every target, the test files compile as unity batches (cmake/unity.cmake); the test
# framework's headers are by far the largest part of each. Test files of one module
# therefore keep their file-local names apart, and test files of different modules keep
# apart every name outside an unnamed namespace.
find_package(GTest REQUIRED)
include(GoogleTest)

# Test files are compiled for a quick build, not for quick code: they spend their time in the
# engine, which keeps the optimisation of its build. The framework's macros expand to a
# great deal of code, which -O1 compiles in three quarters of the time of -O2 and, checked
# by the sanitizers, unoptimised in half the time of -O1.
if(GLOOM_SANITIZE)
    set(GLOOM_TEST_COMPILE_OPTIONS -O0)
else()
    set(GLOOM_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endif()

function(gloom_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${GLOOM_TEST_COMPILE_OPTIONS})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} GTest::gtest GTest::gmock)
    set_property(GLOBAL APPEND PROPERTY GLOOM_TEST_PARTS ${name})
endfunction()

# Called once the whole tree is read, when every module has added its tests.
function(gloom_link_test_program)
    get_property(parts GLOBAL PROPERTY GLOOM_TEST_PARTS)
    if(NOT parts)
        return()
    endif()
    add_executable(gloom_tests)
    target_link_libraries(gloom_tests PRIVATE ${parts} GTest::gtest_main)
    gtest_discover_tests(gloom_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "GLOOM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL gloom_link_test_program)
