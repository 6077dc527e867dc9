# What keeps builds from nothing short (CI builds twice per run, on as few as
# two cores): a compiler cache shared by every clone on the machine, a fast
# linker, and the test framework's header compiled once for all test programs.
# The presets switch the first two on; docs/build-and-ci.md has the figures.

# Compiling through ccache. Paths below the source tree are hashed relative to
# it (base_dir) and the compiler's working directory is left out of the hash
# (hash_dir off), so that a fresh clone in another folder, as CI makes for
# every run, hits what an earlier clone compiled. In the depend mode ccache
# takes the included files from the compiler's own dependency output rather
# than running the preprocessor first: a miss (every compile of a build from
# an empty cache) then costs about 3 % more than compiling without ccache
# instead of about 20 %. The cache lives outside the
# clone (CCACHE_DIR when set, else ~/.cache/camlink-ccache) and is kept to
# CAMLINK_CCACHE_SIZE; the precompiled test header needs the pch sloppiness.
option(CAMLINK_CCACHE "Compile through ccache when it is installed" OFF)
set(CAMLINK_CCACHE_SIZE "5G" CACHE STRING "Size limit of the compiler cache")
if(CAMLINK_CCACHE)
  find_program(CCACHE_PROGRAM ccache)
  if(CCACHE_PROGRAM)
    if(DEFINED ENV{CCACHE_DIR})
      set(ccache_dir "$ENV{CCACHE_DIR}")
    else()
      set(ccache_dir "$ENV{HOME}/.cache/camlink-ccache")
    endif()
    set(launcher env
      CCACHE_DIR=${ccache_dir}
      CCACHE_MAXSIZE=${CAMLINK_CCACHE_SIZE}
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  else()
    message(STATUS "ccache not found: compiling without a cache (scripts/setup.sh installs it)")
  endif()
endif()

# Linking with lld, four to five times faster than the default linker on the
# test programs' debug and sanitizer builds.
option(CAMLINK_LLD "Link with lld when the compiler can" OFF)
if(CAMLINK_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld CAMLINK_HAS_LLD)
  if(CAMLINK_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld not found: linking with the default linker (scripts/setup.sh installs it)")
  endif()
endif()

# camlink_test_pch(<target>)
# Gives the test program <target> the test framework's precompiled header. It
# is compiled once, by camlink_test_pch, an object library with the flags of a
# program (a header compiled for a library's -fPIC does not serve a program's
# -fPIE); the compiler's -Winvalid-pch reports a program that cannot use it.
function(camlink_test_pch target)
  if(NOT TARGET camlink_test_pch)
    set(source ${CMAKE_BINARY_DIR}/camlink_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The test framework's precompiled header is built with this file.\n")
    add_library(camlink_test_pch OBJECT ${source})
    set_target_properties(camlink_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(camlink_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    target_link_libraries(camlink_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(camlink_test_pch PRIVATE <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM camlink_test_pch)
endfunction()
