# One list of installed files per prefix, and the removal that reads it.
#
# CMake's own list, build/install_manifest.txt, is rewritten by every install, cpack's included (with the
# package's /usr paths), so it names whatever was installed last. Here each install into a prefix keeps
# its own list in VORRELIN_MANIFESTS (in the build tree), and `cmake [-D PREFIX=P] -P build/uninstall.cmake`
# removes the files of that prefix (of every prefix the tree installed into, without PREFIX), and only
# files inside it.

# The list of a prefix: its absolute path, with "%" and "/" written as %25 and %2F.
function(vorrelin_manifest_of prefix out)
  cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")
  string(REPLACE "%" "%25" name "${prefix}")
  string(REPLACE "/" "%2F" name "${name}")
  set(${out} "${VORRELIN_MANIFESTS}/${name}.txt" PARENT_SCOPE)
endfunction()

# Run as the last install rule, where CMAKE_INSTALL_MANIFEST_FILES lists what this install wrote. A
# staged install (DESTDIR, as cpack's) is packaged from its stage and keeps no list. Files an earlier
# install wrote into the same prefix stay listed, in case this one no longer writes them.
function(vorrelin_keep_manifest)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  vorrelin_manifest_of("${CMAKE_INSTALL_PREFIX}" manifest)
  set(files ${CMAKE_INSTALL_MANIFEST_FILES})
  if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" earlier)
    list(APPEND files ${earlier})
  endif()
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n" text)
  file(WRITE "${manifest}" "${text}\n")
endfunction()

# Removes the files one list names that lie inside its prefix; the list goes once they are all gone.
function(vorrelin_remove_listed manifest)
  get_filename_component(name "${manifest}" NAME_WLE)
  string(REPLACE "%2F" "/" prefix "${name}")
  string(REPLACE "%25" "%" prefix "${prefix}")
  string(REGEX REPLACE "/$" "" inside "${prefix}")
  file(STRINGS "${manifest}" files)
  set(left)
  foreach(f IN LISTS files)
    string(FIND "${f}" "${inside}/" at)
    if(NOT at EQUAL 0)
      message(WARNING "${f} is not in ${prefix}: left as it is")
    elseif(IS_SYMLINK "${f}" OR (EXISTS "${f}" AND NOT IS_DIRECTORY "${f}"))
      file(REMOVE "${f}")
      if(IS_SYMLINK "${f}" OR EXISTS "${f}")
        list(APPEND left "${f}")
      else()
        message(STATUS "Removed ${f}")
      endif()
    endif()
  endforeach()
  if(left)
    list(JOIN left "\n  " left)
    message(FATAL_ERROR "These could not be removed from ${prefix}:\n  ${left}")
  endif()
  file(REMOVE "${manifest}")
  message(STATUS "The game is removed from ${prefix}")
endfunction()

function(vorrelin_uninstall prefix)
  if(NOT prefix STREQUAL "")
    vorrelin_manifest_of("${prefix}" manifest)
    if(NOT EXISTS "${manifest}")
      message(FATAL_ERROR "This build tree installed nothing into ${prefix} (no ${manifest})")
    endif()
    vorrelin_remove_listed("${manifest}")
  else()
    file(GLOB manifests "${VORRELIN_MANIFESTS}/*.txt")
    if(NOT manifests)
      message(STATUS "This build tree has no install to remove")
    endif()
    foreach(manifest IN LISTS manifests)
      vorrelin_remove_listed("${manifest}")
    endforeach()
  endif()
endfunction()
