# gloom_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest program and registers its cases with CTest. Discovery runs just
# before the tests, so a sanitizer build never runs test programs while it compiles.
# The sources compile as unity batches: the test framework's headers, by far the largest
# part of each test file, are read and instantiated once per batch instead of once per file.
# Test files therefore keep their file-local names apart within a program.
find_package(GTest REQUIRED)
include(GoogleTest)

function(gloom_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "GLOOM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
