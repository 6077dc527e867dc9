# camlink_check_headers(<target> <dir> <includes>)
# Compiles every header of the area <target> alone, in a translation unit of
# its own with the area's include directories and definitions, so that a
# header leaning on what its includers happened to include first fails the
# build at once, in every preset (a source that includes what the header
# needs first, or the unity builds of the release and tsan presets, would
# hide it). The headers are those below <dir> and below each
# of <includes> that does not contain <dir> (camlink's areas offer their
# parent folder). The objects are built and go into nothing; the target
# header_check builds just these. They are compiled without sanitizers and
# debug information, which only slow them down (twice as fast without), and
# CAMLINK_HEADER_CHECK=OFF leaves them out of a build whose headers another
# build of the same sources has checked already (CI's second sanitizer run).
option(CAMLINK_HEADER_CHECK "Compile every header alone" ON)
function(camlink_check_headers target dir includes)
  if(NOT CAMLINK_HEADER_CHECK)
    return()
  endif()
  set(headers)
  foreach(folder IN LISTS dir includes)
    if(dir AND NOT folder STREQUAL dir)
      cmake_path(IS_PREFIX folder "${dir}" contains_area)
      if(contains_area)
        continue()
      endif()
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  # A header is checked once, with the first area that holds it (a joined
  # library's folder holds its areas' folders).
  get_property(checked GLOBAL PROPERTY CAMLINK_CHECKED_HEADERS)
  list(REMOVE_DUPLICATES headers)
  if(checked)
    list(REMOVE_ITEM headers ${checked})
  endif()
  set_property(GLOBAL APPEND PROPERTY CAMLINK_CHECKED_HEADERS ${headers})
  if(NOT headers)
    return()
  endif()
  # Each translation unit names its header relative to itself, so that the
  # compiler cache serves a clone in another folder.
  set(out ${CMAKE_BINARY_DIR}/header-check/${target})
  set(sources)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${name} stem)
    file(RELATIVE_PATH include ${out} ${header})
    file(CONFIGURE OUTPUT ${out}/${stem}.cpp CONTENT "#include \"${include}\"\n")
    list(APPEND sources ${out}/${stem}.cpp)
  endforeach()
  add_library(${target}_header_check OBJECT ${sources})
  if(NOT TARGET header_check)
    add_custom_target(header_check)
  endif()
  add_dependencies(header_check ${target}_header_check)
  set_target_properties(${target}_header_check PROPERTIES UNITY_BUILD OFF)
  target_compile_options(${target}_header_check PRIVATE -fno-sanitize=all -g0)
  # What the area's own sources see: its include directories and those its
  # dependencies offer (an interface library only has the latter).
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target}_header_check PRIVATE ${target})
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links)
      target_link_libraries(${target}_header_check PRIVATE ${links})
    endif()
    target_include_directories(${target}_header_check PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target}_header_check PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  endif()
endfunction()
