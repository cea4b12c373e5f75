# One switch turns on AddressSanitizer and UndefinedBehaviorSanitizer for the whole build.
# Any report is fatal, so a sanitizer finding fails the test that triggered it.
if(GLOOM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
    # Every instrumented global carries a descriptor of pointers, which a position-independent
    # program has the loader relocate at each start (two million relocations in the test
    # program); linked at a fixed address, the hundreds of test processes start faster.
    add_link_options(-no-pie)
    # The instrumented tree exists to run the tests: -O1 keeps them quick while compiling
    # far faster than -O2, and line tables are all a sanitizer report needs.
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()
