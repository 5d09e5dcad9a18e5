# "cmake --build build --target uninstall": removes what the last
# "cmake --install" of this build put in place, as its install_manifest.txt
# lists it, and the folders that leaves empty below the prefix, then brings
# the desktop's caches up to date so that no menu or "Open with" names
# Vellora any more. Expects MANIFEST and REFRESH (RefreshCaches.cmake).
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing (was this build installed?)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(prefix "")
foreach(file IN LISTS installed)
  if(file MATCHES "^(.*)/share/applications/nl\\.vellora\\.Vellora\\.desktop$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  # Folders left empty go too, up to the prefix. The MIME database's source
  # folder stays, so that the database can be rebuilt without the design type.
  get_filename_component(folder "${file}" DIRECTORY)
  while(prefix AND IS_DIRECTORY "${folder}" AND folder MATCHES "^${prefix}/." AND NOT folder MATCHES "/mime/packages$")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
if(prefix)
  set(PREFIX "${prefix}")
  include("${REFRESH}")
endif()
