# Helpers that keep each area of the tree a target of its own, built from the
# sources found in its folder, so that a new file needs no CMake edit.
#
# Every area and bundle also records its folder, its include directories and
# the targets it depends on: the area graph.

# Appends one line to the area graph.
function(camlink_graph_line)
  string(JOIN " " line ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CAMLINK_AREA_GRAPH "${line}")
endfunction()

# Writes the area graph lines of one target.
function(camlink_graph_entry target dir includes deps)
  if(dir)
    camlink_graph_line(area ${target} ${dir})
  else()
    camlink_graph_line(bundle ${target})
  endif()
  foreach(include IN LISTS includes)
    camlink_graph_line(include ${target} ${include})
  endforeach()
  foreach(dep IN LISTS deps)
    camlink_graph_line(dep ${target} ${dep})
  endforeach()
  foreach(folder IN LISTS dir includes)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.c ${folder}/*.cpp)
    set_property(GLOBAL APPEND PROPERTY CAMLINK_AREA_FILES ${files})
  endforeach()
endfunction()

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
  set(includes ${A_INCLUDE})
  if(EXISTS ${dir}/include)
    list(APPEND includes ${dir}/include)
  endif()
  if(includes)
    target_include_directories(${target} ${scope} ${includes})
  endif()
  target_link_libraries(${target} ${scope} ${A_DEPS})
  camlink_graph_entry(${target} "${dir}" "${includes}" "${A_DEPS}")
endfunction()

# camlink_bundle(<target> SHARED|STATIC AREAS <areas...> [DIR <dir>] [SOURCES <files...>] [LINK <targets...>])
# One library made of the areas' own object files, so that each object is in
# it exactly once however the areas depend on each other. It offers the
# areas' include directories; LINK names what they link outside the bundle.
# DIR, when given, is the folder of the bundle's own SOURCES.
function(camlink_bundle target kind)
  cmake_parse_arguments(A "" "DIR" "AREAS;SOURCES;LINK" ${ARGN})
  set(objects)
  set(built)
  foreach(area IN LISTS A_AREAS)
    get_target_property(type ${area} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND objects $<TARGET_OBJECTS:${area}>)
      list(APPEND built ${area})
    endif()
  endforeach()
  add_library(${target} ${kind} ${A_SOURCES} ${objects})
  foreach(area IN LISTS A_AREAS)
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${area},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  foreach(area IN LISTS built)
    add_dependencies(${target} ${area})
  endforeach()
  target_link_libraries(${target} PUBLIC ${A_LINK})
  camlink_graph_entry(${target} "${A_DIR}" "" "${A_AREAS}")
endfunction()

# camlink_tests(<name> <dir> LIBS <targets...>)
# One GoogleTest executable of every .cpp below <dir>, registered with CTest.
function(camlink_tests name dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}.")
endfunction()
