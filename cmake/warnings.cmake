# The warnings the project's own code compiles with, set on each of its targets rather
# than on the whole build, so that no code of another project that is ever built with
# it inherits them; -Werror is added when QUILLMERE_WERROR asks for it (CI).
set(QUILLMERE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(QUILLMERE_WERROR)
  list(APPEND QUILLMERE_WARNINGS -Werror)
endif()

# Gives one target the warnings, for its own files only (PRIVATE: not for who links it).
function(quillmere_warnings target)
  target_compile_options(${target} PRIVATE ${QUILLMERE_WARNINGS})
endfunction()

# Gives the warnings to every target that compiles code in the folder and the folders
# under it, so that a library, program, test or benchmark added anywhere in the tree
# has them without being named here. Folders of the build tree (where fetched code
# would be unpacked) and outside the source tree are no code of ours and are skipped.
function(quillmere_warn_targets folder)
  get_directory_property(sourceDir DIRECTORY ${folder} SOURCE_DIR)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${sourceDir}" ours)
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${sourceDir}" inBuildTree)
  if(NOT ours OR inBuildTree)
    return()
  endif()
  get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      quillmere_warnings(${target})
    endif()
  endforeach()
  get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    quillmere_warn_targets(${subfolder})
  endforeach()
endfunction()
