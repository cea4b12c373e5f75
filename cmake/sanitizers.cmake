# One switch turns on AddressSanitizer and UndefinedBehaviorSanitizer for the whole build.
# Any report is fatal, so a sanitizer finding fails the test that triggered it.
if(GLOOM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
