cmake_minimum_required(VERSION 3.25)
# Keeps the layers honest: each folder's library links exactly the layers its files
# include, and docs/ARCHITECTURE.md says so. A library's link is PUBLIC exactly when one
# of its headers includes that layer, so that whoever includes those headers gets the
# layer too, and nobody gets a layer for nothing; a program's links are all PRIVATE
# (nothing links a program). Run by ctest as
#   cmake -DSOURCE_DIR=... -DLAYERS_FILE=... -P check_layers.cmake
# where LAYERS_FILE holds one line per layer:
#   "<folder>|<library or program>|<linked folder>,<linked folder>...|<publicly linked folder>,..."
# and UNBUILT names the layers this build leaves out (the windows, without Qt).

file(STRINGS "${LAYERS_FILE}" layerLines)
set(failures "")
set(folders "")

# The layers the files include, other than the folder's own (tests and benchmarks are no
# layers); the files are the folder's *.h and *.cpp, or its headers alone.
function(included_layers folder patterns result)
  set(sources "")
  foreach(pattern IN LISTS patterns)
    file(GLOB matched "${SOURCE_DIR}/${folder}/${pattern}")
    list(APPEND sources ${matched})
  endforeach()
  set(included "")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(include IN LISTS includes)
      string(REGEX MATCH "^#include \"((core/[a-z_]+)|gui|(tools/[a-z_-]+))/" _ "${include}")
      if(CMAKE_MATCH_1 AND NOT CMAKE_MATCH_1 STREQUAL folder)
        list(APPEND included "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES included)
  list(SORT included)
  set(${result} "${included}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS layerLines)
  string(REGEX MATCH "^([^|]+)\\|([a-z]+)\\|([^|]*)\\|([^|]*)$" _ "${line}")
  set(folder "${CMAKE_MATCH_1}")
  set(kind "${CMAKE_MATCH_2}")
  string(REPLACE "," ";" linked "${CMAKE_MATCH_3}")
  string(REPLACE "," ";" public "${CMAKE_MATCH_4}")
  list(SORT linked)
  list(SORT public)
  list(APPEND folders "${folder}")
  set(links_${folder} "${linked}")

  included_layers("${folder}" "*.h;*.cpp" included)
  if(NOT included STREQUAL linked)
    string(APPEND failures "\n  ${folder} includes [${included}] but links [${linked}]")
  endif()
  if(kind STREQUAL "program")
    if(public)
      string(APPEND failures "\n  ${folder} is a program but links [${public}] PUBLIC")
    endif()
    continue()
  endif()
  included_layers("${folder}" "*.h" inHeaders)
  if(NOT inHeaders STREQUAL public)
    string(APPEND failures "\n  ${folder}'s headers include [${inHeaders}] but it links [${public}] PUBLIC")
  endif()
endforeach()

# docs/ARCHITECTURE.md draws each layer as a table row: | `<folder>/` | <what it is> | <a>, <b> |
file(STRINGS "${SOURCE_DIR}/docs/ARCHITECTURE.md" drawn REGEX "^\\| `[^`]+/` \\|")
set(documented "")
foreach(line IN LISTS drawn)
  string(REGEX MATCH "^\\| `([^`]+)/` \\|.*\\|([^|]*)\\|$" _ "${line}")
  set(folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" said)
  list(APPEND documented "${folder}")
  string(REGEX REPLACE "[ ]*,[ ]*" ";" said "${said}")
  list(SORT said)
  if(folder IN_LIST UNBUILT)
    continue()
  elseif(NOT DEFINED links_${folder})
    string(APPEND failures "\n  ARCHITECTURE.md draws ${folder}, which is no layer of the build")
  elseif(NOT said STREQUAL links_${folder})
    string(APPEND failures "\n  ARCHITECTURE.md says ${folder} links [${said}], the build links [${links_${folder}}]")
  endif()
endforeach()
foreach(folder IN LISTS folders)
  if(NOT folder IN_LIST documented)
    string(APPEND failures "\n  ARCHITECTURE.md does not draw ${folder}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The layers and their links disagree:${failures}")
endif()
