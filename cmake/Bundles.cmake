# Bundles as the platform's CFBundle finds them: a directory <Name>.bundle
# holding an Info file (identifier and executable), the shared library and
# Resources/<Name>.rsrc (docs/platform-cf.md). Every bundle of the build lies
# in CAMLINK_BUNDLES_DIR, the directory programs and tests search for them.
set(CAMLINK_BUNDLES_DIR ${CMAKE_BINARY_DIR}/bundles)

# camlink_bundle_identifier(<constant> <variable>)
# Sets <variable> to the text of <constant> in include/BundleIdentifiers.h,
# where every bundle identifier is kept once.
function(camlink_bundle_identifier constant variable)
  file(STRINGS ${PROJECT_SOURCE_DIR}/include/BundleIdentifiers.h lines REGEX "${constant}\\[\\] = \"")
  string(REGEX REPLACE ".*= \"([^\"]+)\".*" "\\1" identifier "${lines}")
  if(identifier STREQUAL "" OR identifier STREQUAL "${lines}")
    message(FATAL_ERROR "no bundle identifier ${constant} in include/BundleIdentifiers.h")
  endif()
  set(${variable} ${identifier} PARENT_SCOPE)
endfunction()

# camlink_bundle(<shared-library target> NAME <Name> IDENTIFIER <id> [RESOURCES <source.r>...])
# Builds the library into CAMLINK_BUNDLES_DIR/<Name>.bundle, writes its Info
# file and compiles the sources (relative to the current source directory)
# into its one resource file.
function(camlink_bundle target)
  cmake_parse_arguments(B "" "NAME;IDENTIFIER" "RESOURCES" ${ARGN})
  set(directory ${CAMLINK_BUNDLES_DIR}/${B_NAME}.bundle)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${directory})
  file(GENERATE OUTPUT ${directory}/Info CONTENT
"identifier = ${B_IDENTIFIER}
executable = $<TARGET_FILE_NAME:${target}>
")
  if(B_RESOURCES)
    camlink_resources(${target} ${B_RESOURCES} ${directory}/Resources/${B_NAME}.rsrc)
  endif()
endfunction()
