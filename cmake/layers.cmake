# The layer test: which folder each library or program is, and which of them it links.
# Tests and benchmarks are no layers.
set(layerTargets core_os core_encoding core_dictionary core_language core_search core_loading core_app quillmere-lookup)
# Layers left out of this build: drawn in the architecture notes, but not checked.
set(unbuiltLayers "")
if(QUILLMERE_GUI)
  list(APPEND layerTargets gui quillmere)
else()
  set(unbuiltLayers gui tools/quillmere)
endif()

set(layerLines "")
foreach(target IN LISTS layerTargets)
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
  set(folder_${target} "${folder}")
endforeach()
foreach(target IN LISTS layerTargets)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(linked "")
  foreach(link IN LISTS links)
    if(link IN_LIST layerTargets)
      list(APPEND linked "${folder_${link}}")
    endif()
  endforeach()
  list(JOIN linked "," linked)
  string(APPEND layerLines "${folder_${target}} ${linked}\n")
endforeach()
file(WRITE "${PROJECT_BINARY_DIR}/layers.txt" "${layerLines}")

add_test(NAME Layers.LinkExactlyWhatTheyIncludeAsDrawn
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DLAYERS_FILE=${PROJECT_BINARY_DIR}/layers.txt
                 "-DUNBUILT=${unbuiltLayers}" -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
