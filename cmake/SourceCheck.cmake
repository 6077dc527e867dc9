# camlink_compile_alone_where_unchecked()
# Called once every target is declared. A unity build compiles eight sources
# as one, so a source that uses a name without including what declares it
# compiles there as long as an earlier source of its batch included it. CI's
# main job builds CAMLINK_BUILT_FILE_BY_FILE (the host program, its bundles
# and everything they depend on) in the release preset, file by file, which
# shows such a source at once. With CAMLINK_SOURCE_CHECK on, a unity build
# therefore builds every other target (the test programs and what only they
# use) file by file, so that each of its sources is compiled alone too: in
# CI's first sanitizer run, every source of the tree is. A source compiled
# alone costs about as much as its share of a unity unit and a separate
# check of it together, which would compile it twice. CI's second sanitizer
# run, whose sources the first has checked, turns the option off.
option(CAMLINK_SOURCE_CHECK "In a unity build, build file by file what CI's main job does not" ON)
set(CAMLINK_BUILT_FILE_BY_FILE camlink-host CACHE STRING
    "Targets that CI's main job builds file by file, with everything they depend on")

# The build system targets of <dir> and of every folder below it.
function(camlink_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    camlink_targets_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# <targets> and every target that building them builds: what they link and
# what they were made to depend on, followed through aliases.
function(camlink_targets_built_with targets out)
  set(built)
  set(pending ${targets})
  while(pending)
    list(POP_FRONT pending target)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" target "${target}")
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    endif()
    if(target IN_LIST built)
      continue()
    endif()
    list(APPEND built ${target})
    foreach(property LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
      get_target_property(next ${target} ${property})
      if(next)
        list(APPEND pending ${next})
      endif()
    endforeach()
  endwhile()
  set(${out} ${built} PARENT_SCOPE)
endfunction()

function(camlink_compile_alone_where_unchecked)
  if(NOT CAMLINK_SOURCE_CHECK OR NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  camlink_targets_built_with("${CAMLINK_BUILT_FILE_BY_FILE}" checked)
  camlink_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       AND NOT target IN_LIST checked)
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
endfunction()
