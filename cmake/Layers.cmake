# One library per folder of the layer table, linked to exactly the folders the table
# lets it include, and the check that keeps the sources to the same table.
include("${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake")
set(TILLMART_LAYER_TABLE "${CMAKE_CURRENT_LIST_DIR}/layers.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TILLMART_LAYER_TABLE}")
tillmart_read_layer_table("${TILLMART_LAYER_TABLE}")

# The target that holds a folder's code.
function(tillmart_layer_target folder out)
  if(folder STREQUAL "engine")
    set(${out} tillmart_engine_base PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name "${folder}")
    set(${out} tillmart_${name} PARENT_SCOPE)
  endif()
endfunction()

# tillmart_layer(<folder>): a static library of <folder>/*.cpp (its own subfolders with
# a table line of their own excluded), linked PUBLIC to the libraries of the folders the
# table lists for it. Returns the target name in TILLMART_LAYER_TARGET.
function(tillmart_layer folder)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  if(NOT folder IN_LIST LAYER_FOLDERS)
    message(FATAL_ERROR "${folder} has no line in ${TILLMART_LAYER_TABLE}")
  endif()
  tillmart_layer_target("${folder}" target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  set(own)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${source}")
    tillmart_layer_of("${rel}" layer)
    if(layer STREQUAL folder)
      list(APPEND own "${source}")
    endif()
  endforeach()
  add_library(${target} STATIC ${own})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  tillmart_layer_link(${target} "${folder}")
  # Any build that compiles a layer checks the includes first, not only "all".
  add_dependencies(${target} check_layers)
  # An excepted include still needs its library at link time (static libraries may
  # depend on each other in a cycle).
  foreach(exception IN LISTS LAYER_EXCEPTIONS)
    string(REPLACE "|" ";" pair "${exception}")
    list(GET pair 0 file)
    list(GET pair 1 included)
    tillmart_layer_of("${file}" from)
    tillmart_layer_of("${included}" to)
    if(from STREQUAL folder AND NOT to STREQUAL "")
      tillmart_layer_target("${to}" toTarget)
      target_link_libraries(${target} PUBLIC ${toTarget})
    endif()
  endforeach()
  set(TILLMART_LAYER_TARGET ${target} PARENT_SCOPE)
endfunction()

# Links <target> to the libraries of the folders the table lets <folder> include.
function(tillmart_layer_link target folder)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  foreach(dep IN LISTS LAYER_DEPS_${id})
    if(dep STREQUAL "*")
      message(FATAL_ERROR "${folder} may include anything: link its targets by hand")
    endif()
    tillmart_layer_target("${dep}" depTarget)
    target_link_libraries(${target} PUBLIC ${depTarget})
  endforeach()
endfunction()

# The include check: part of every build (re-run when a source or the table changes;
# every layer library depends on it) and a test, with a test of the check itself on
# small trees.
function(tillmart_layer_check)
  set(checked)
  foreach(folder IN LISTS LAYER_FOLDERS)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h" "${CMAKE_SOURCE_DIR}/${folder}/*.hpp"
         "${CMAKE_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_SOURCE_DIR}/${folder}/*.cc")
    list(APPEND checked ${files})
  endforeach()
  list(REMOVE_DUPLICATES checked)
  set(script "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake")
  set(stamp "${CMAKE_BINARY_DIR}/layers.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" "-DSTAMP=${stamp}" -P "${script}"
    DEPENDS ${checked} "${TILLMART_LAYER_TABLE}" "${script}" "${CMAKE_SOURCE_DIR}/cmake/LayerTable.cmake"
    COMMENT "Checking includes against the layer table"
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS "${stamp}")
  if(BUILD_TESTING)
    add_test(NAME layers.table COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" -P "${script}")
    add_test(NAME layers.check_catches_forbidden_includes
             COMMAND "${CMAKE_COMMAND}" "-DWORK=${CMAKE_BINARY_DIR}/layer-check-cases"
                     -P "${CMAKE_SOURCE_DIR}/cmake/TestCheckLayers.cmake")
  endif()
endfunction()
