# Resource files compiled at build time from their text form by rezc
# (tools/rezc), the project's resource compiler.

# camlink_resources(<target> <source.r>... <output>)
# Compiles the sources into the one resource file <output> before <target> is
# built, and again whenever a source or the compiler changes (no resource may
# stand in two sources). A relative source is taken from the current source
# directory, a relative <output> from the current binary directory. Call it
# after <target> is defined.
function(camlink_resources target)
  set(sources ${ARGN})
  list(POP_BACK sources output)
  set(source_paths)
  foreach(source IN LISTS sources)
    get_filename_component(source_path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND source_paths ${source_path})
  endforeach()
  get_filename_component(output_path ${output} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(output_dir ${output_path} DIRECTORY)
  add_custom_command(
    OUTPUT ${output_path}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND rezc ${source_paths} -o ${output_path}
    DEPENDS rezc ${source_paths}
    COMMENT "Compiling resources ${sources}"
    VERBATIM)
  # The custom target lets a target of any directory depend on the file.
  string(MD5 output_hash "${output_path}")
  string(SUBSTRING ${output_hash} 0 8 output_hash)
  get_filename_component(output_name ${output_path} NAME_WE)
  set(resources_target ${target}_resources_${output_name}_${output_hash})
  add_custom_target(${resources_target} DEPENDS ${output_path})
  add_dependencies(${resources_target} rezc)
  add_dependencies(${target} ${resources_target})
endfunction()
