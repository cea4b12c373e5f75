# Links with lld where it is installed (scripts/install-deps installs it): it links the
# test program and the game several times faster than the default linker, which stays the
# fallback on machines without it.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld GLOOM_HAVE_LLD)
if(GLOOM_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()
