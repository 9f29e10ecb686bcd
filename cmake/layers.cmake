# The layer test: which folder each library or program is, which of them it links, and
# which of those links are PUBLIC.
# Tests and benchmarks are no layers.
set(layerTargets core_os core_encoding core_dictionary core_kanji core_language core_search core_loading core_app quillmere-lookup)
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
# One line per layer: "<folder>|<library or program>|<linked folders>|<publicly linked folders>".
# A static library's PRIVATE links stand in its INTERFACE_LINK_LIBRARIES as
# $<LINK_ONLY:...>, so only the bare names there are its PUBLIC links.
foreach(target IN LISTS layerTargets)
  get_target_property(type ${target} TYPE)
  set(kind library)
  if(type STREQUAL "EXECUTABLE")
    set(kind program)
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(publicLinks ${target} INTERFACE_LINK_LIBRARIES)
  set(linked "")
  set(public "")
  foreach(link IN LISTS links)
    if(link IN_LIST layerTargets)
      list(APPEND linked "${folder_${link}}")
      if(link IN_LIST publicLinks)
        list(APPEND public "${folder_${link}}")
      endif()
    endif()
  endforeach()
  list(JOIN linked "," linked)
  list(JOIN public "," public)
  string(APPEND layerLines "${folder_${target}}|${kind}|${linked}|${public}\n")
endforeach()
file(WRITE "${PROJECT_BINARY_DIR}/layers.txt" "${layerLines}")

add_test(NAME Layers.LinkExactlyWhatTheyIncludeAsDrawn
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DLAYERS_FILE=${PROJECT_BINARY_DIR}/layers.txt
                 "-DUNBUILT=${unbuiltLayers}" -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
