# tavernix_layer(<name> [QT] [BELOW <layer>...] [LIBRARIES <target>...] SOURCES <file>...)
# One layer of the game (a folder of src/): the static library game_<name>, linked to the
# layers BELOW it and to nothing above, and a link check that holds it to that. A static
# archive links with undefined symbols, so the check links the same objects once more as a
# shared object with --no-undefined against only the layers below: a call upwards (or into a
# sibling layer) is then a link error of the normal build.
# LIBRARIES are outside targets the layer uses. QT: the layer has Qt classes for moc.
function(tavernix_layer name)
  cmake_parse_arguments(arg "QT" "" "BELOW;LIBRARIES;SOURCES" ${ARGN})
  set(target game_${name})
  add_library(${target} STATIC ${arg_SOURCES})
  list(TRANSFORM arg_BELOW PREPEND game_ OUTPUT_VARIABLE below)
  target_link_libraries(${target} PUBLIC ${below} ${arg_LIBRARIES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # The check is a shared object, so its objects are position-independent.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ${arg_QT})
  tavernix_warnings(${target})

  add_library(${target}_link_check SHARED $<TARGET_OBJECTS:${target}>)
  target_link_libraries(${target}_link_check PRIVATE ${below} ${arg_LIBRARIES})
  target_link_options(${target}_link_check PRIVATE -Wl,--no-undefined)
  set_target_properties(${target}_link_check PROPERTIES
    LINKER_LANGUAGE CXX AUTOMOC OFF
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()


# tavernix_module(<target> <file name> <layer> <source>)
# A module the game loads with dlopen when it first needs a layer whose libraries should stay
# out of its start: the layer linked in whole, and only the module's entry exported.
function(tavernix_module target file_name layer source)
  add_library(${target} MODULE ${source})
  target_link_libraries(${target} PRIVATE game_${layer})
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${file_name} LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden AUTOMOC OFF)
  tavernix_warnings(${target})
endfunction()
