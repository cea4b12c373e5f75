# gloom_add_fuzz_target(<name> SOURCES <files...> LIBS <targets...>)
# A fuzz target is one LLVMFuzzerTestOneInput over a reader; its corpus is
# fuzz/corpus/<name>/ beside the CMakeLists.txt that adds it, and every crash it ever found
# stays there. With GLOOM_FUZZ (clang only, see scripts/fuzz) the target is linked with
# libFuzzer; in every other build it is linked with a driver that replays the corpus once,
# and the suite runs that replay.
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
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(GLOOM_FUZZ)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(${name} PRIVATE engine_fuzz_replay)
        add_test(NAME ${name}_corpus COMMAND ${name} ${corpus})
        set_tests_properties(${name}_corpus PROPERTIES
                             ENVIRONMENT "GLOOM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endif()
    # scripts/fuzz reads this list: the target's name and its corpus folder.
    file(APPEND ${GLOOM_FUZZ_TARGET_LIST} "${name} ${corpus}\n")
endfunction()
