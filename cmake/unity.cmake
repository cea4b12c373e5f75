# Every target compiles its sources as unity batches: the files of one batch are included
# into one translation unit, so the standard library, engine and framework headers that
# make up most of each file are read and instantiated once per batch instead of once per
# file. This takes a third off the compile work of a clean build. Files of one target
# therefore keep their file-local names apart (anything in an unnamed namespace or static),
# and no file leaves a using-directive or a macro behind for the next.
#
# A batch stays small enough that editing one file recompiles only a few of its
# neighbours; -DGLOOM_UNITY_BUILD=OFF compiles every file on its own.
option(GLOOM_UNITY_BUILD "Compile each target's sources in unity batches" ON)
set(CMAKE_UNITY_BUILD ${GLOOM_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Most source files in one unity batch (0: all of a target)")
# In a batch every source file is an included one, which GCC's check for types of internal
# linkage inside header-defined types would take for a header: a source file may well give a
# class of its own a member of a file-local type.
if(GLOOM_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
