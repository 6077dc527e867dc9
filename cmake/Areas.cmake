# Helpers that keep each area of the tree a target of its own, built from the
# sources found in its folder, so that a new file needs no CMake edit.
#
# Every area and joined library is also written into the area graph
# (build/<preset>/area-graph.txt): its folder, its include directories and the
# targets it depends on. The build checks every #include against that graph
# (tools/areacheck, camlink_check_area_graph below): declaring a dependency
# here is what allows an area to include another's headers, and a dependency
# that closes a loop stops the build.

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
    camlink_graph_line(library ${target})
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
  camlink_check_headers(${target} "${dir}" "${includes}")
endfunction()

# camlink_area(<target> <dir> [DEPS <targets...>] [INCLUDE <dirs...>] [FOLDERS <dirs...>])
# A static, position-independent library of every .cpp below <dir>; <dir>/include
# (when present) is its public include directory. FOLDERS are further folders
# of the area whose sources the caller adds itself (one backend of several).
function(camlink_area target dir)
  cmake_parse_arguments(A "" "" "DEPS;INCLUDE;FOLDERS" ${ARGN})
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
  foreach(folder IN LISTS A_FOLDERS)
    camlink_graph_line(folder ${target} ${folder})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.c ${folder}/*.cpp)
    set_property(GLOBAL APPEND PROPERTY CAMLINK_AREA_FILES ${files})
  endforeach()
endfunction()

# camlink_joined_library(<target> SHARED|STATIC AREAS <areas...> [DIR <dir>] [SOURCES <files...>] [LINK <targets...>])
# One library made of the areas' own object files, so that each object is in
# it exactly once however the areas depend on each other. It offers the
# areas' include directories; LINK names what they link outside it. DIR,
# when given, is the folder of its own SOURCES.
function(camlink_joined_library target kind)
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

# camlink_tests(<name> <dir> LIBS <targets...> [SHARDS <n>])
# One GoogleTest executable of every .cpp below <dir>, with the main and the
# waits of camlink_test_main (tests/support). LIBS must bring the platform's
# test support: the `platform` library, or the areas' `platform_testing`.
# CTest runs the executable as SHARDS tests (CAMLINK_TEST_SHARDS unless
# given), <name>.shard<i>, each a share of its cases in one process: a
# program of many slow cases takes more, so that each stays well within the
# test time limit on two busy cores. A process per case cost about
# twenty times the processor time under the sanitizers; cases can share a
# process because each starts from the one reset and the test main fails a
# case that leaves anything behind. One case alone:
# <name> --gtest_filter=<Suite>.<Case>.
#
# A build with CAMLINK_THREADED_TESTS_ONLY (the tsan preset) leaves out the
# programs named in CAMLINK_ONE_THREAD_TESTS (tests/CMakeLists.txt): neither
# their code under test nor their tests start a thread, so ThreadSanitizer
# has nothing to watch there. A program not named there is built everywhere.
set(CAMLINK_TEST_SHARDS 4 CACHE STRING "CTest tests each test executable is split into")
option(CAMLINK_THREADED_TESTS_ONLY "Build and run only the test programs that run threads" OFF)
function(camlink_tests name dir)
  cmake_parse_arguments(A "" "SHARDS" "LIBS" ${ARGN})
  if(CAMLINK_THREADED_TESTS_ONLY AND name IN_LIST CAMLINK_ONE_THREAD_TESTS)
    return()
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS ${CAMLINK_TEST_SHARDS})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Test sources compile 24 to a unit in every preset: they are most of the
  # compile work (the test framework's templates again in every unit), and
  # none of them ships. The system's own sources compile alone in the asan
  # preset.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)
  target_link_libraries(${name} PRIVATE camlink_test_main ${A_LIBS} GTest::gmock GTest::gtest Threads::Threads)
  camlink_test_pch(${name})
  camlink_drawing_module_beside(${name})
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.shard${shard} COMMAND ${name})
    set_tests_properties(${name}.shard${shard} PROPERTIES
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# camlink_drawing_module_beside(<program>)
# The platform loads its drawing module from the folder of the file that holds
# the platform's code: a program with the platform's areas linked in (the area
# tests) finds it beside itself. One copy per folder, made before the program
# is built.
function(camlink_drawing_module_beside program)
  string(MAKE_C_IDENTIFIER "drawing_module_in_${CMAKE_CURRENT_BINARY_DIR}" copy)
  if(NOT TARGET ${copy})
    set(module ${CMAKE_CURRENT_BINARY_DIR}/libplatform_drawing.so)
    add_custom_command(OUTPUT ${module}
                       COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:platform_drawing> ${module}
                       DEPENDS platform_drawing VERBATIM)
    add_custom_target(${copy} DEPENDS ${module})
  endif()
  add_dependencies(${program} ${copy})
endfunction()

# camlink_check_area_graph()
# Called once every area is declared: writes the area graph and makes the
# build run tools/areacheck over it whenever a file of an area or the graph
# changes. The check refuses a loop among the declared dependencies and any
# #include that reaches an area its file's area does not depend on.
function(camlink_check_area_graph)
  get_property(lines GLOBAL PROPERTY CAMLINK_AREA_GRAPH)
  get_property(files GLOBAL PROPERTY CAMLINK_AREA_FILES)
  list(REMOVE_DUPLICATES files)
  string(JOIN "\n" content ${lines})
  set(graph ${CMAKE_BINARY_DIR}/area-graph.txt)
  file(CONFIGURE OUTPUT ${graph} CONTENT "${content}\n" @ONLY)
  set(stamp ${CMAKE_BINARY_DIR}/area-graph.checked)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND areacheck ${graph}
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS areacheck ${graph} ${files}
                     COMMENT "Checking includes against the area graph"
                     VERBATIM)
  add_custom_target(area_check ALL DEPENDS ${stamp})
endfunction()
