# Helpers that keep each area of the tree a target of its own, built from the
# sources found in its folder, so that a new file needs no CMake edit.

# camlink_area(<target> <dir> [DEPS <targets...>] [INCLUDE <dirs...>])
# A static, position-independent library of every .cpp below <dir>; <dir>/include
# (when present) is its public include directory.
function(camlink_area target dir)
  cmake_parse_arguments(A "" "" "DEPS;INCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  if(EXISTS ${dir}/include)
    target_include_directories(${target} ${scope} ${dir}/include)
  endif()
  if(A_INCLUDE)
    target_include_directories(${target} ${scope} ${A_INCLUDE})
  endif()
  target_link_libraries(${target} ${scope} ${A_DEPS})
endfunction()

# camlink_tests(<name> <dir> LIBS <targets...>)
# One GoogleTest executable of every .cpp below <dir>, registered with CTest,
# with the main and the waits of camlink_test_main (tests/support). LIBS must
# bring the platform's test support: the `platform` library, or the areas'
# `platform_testing`.
function(camlink_tests name dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE camlink_test_main ${A_LIBS} GTest::gmock GTest::gtest Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}.")
endfunction()
