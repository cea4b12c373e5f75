# gloom_add_fuzz_target(<name> SOURCES <files...> LIBS <targets...>)
# A fuzz target (see platform/testing/fuzz_target.h) runs one reader over one input; its
# corpus is fuzz/corpus/<name>/ beside the CMakeLists.txt that adds it, and every crash it
# ever found stays there. With GLOOM_FUZZ (clang only, see scripts/fuzz) the target is a
# libFuzzer program, build-fuzz/fuzz/<name>; in every other build it is a test case of the
# suite's one test program that replays the corpus once.
option(GLOOM_FUZZ "Build the fuzz targets with libFuzzer (clang) instead of corpus replays" OFF)

if(GLOOM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GLOOM_FUZZ needs clang (scripts/fuzz sets it up)")
    endif()
    # Every library gets coverage instrumentation and the sanitizers; only the fuzz targets
    # get libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

set(GLOOM_FUZZ_TARGET_LIST ${CMAKE_BINARY_DIR}/fuzz_targets.txt)
file(WRITE ${GLOOM_FUZZ_TARGET_LIST} "")

function(gloom_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
    if(GLOOM_FUZZ)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        target_compile_definitions(${name} PRIVATE GLOOM_FUZZ)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        gloom_add_test(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} engine_fuzz_replay)
        target_compile_definitions(${name} PRIVATE GLOOM_FUZZ_CORPUS="${corpus}")
    endif()
    # scripts/fuzz reads this list: the target's name and its corpus folder.
    file(APPEND ${GLOOM_FUZZ_TARGET_LIST} "${name} ${corpus}\n")
endfunction()
