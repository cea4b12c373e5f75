# gloom_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest program and registers its cases with CTest. Discovery runs just
# before the tests, so a sanitizer build never runs test programs while it compiles.
find_package(GTest REQUIRED)
include(GoogleTest)

function(gloom_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "GLOOM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
