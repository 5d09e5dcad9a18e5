# Brings a prefix's desktop caches up to date after Vellora's files came or
# went there: the "Open with" table, the MIME database and the icon cache.
# Packages leave this to the system's triggers, so nothing runs when the
# files are being staged (DESTDIR). Expects PREFIX.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(share "${PREFIX}/share")
find_program(update_desktop update-desktop-database)
if(update_desktop AND IS_DIRECTORY "${share}/applications")
  execute_process(COMMAND "${update_desktop}" -q "${share}/applications")
endif()
find_program(update_mime update-mime-database)
if(update_mime AND IS_DIRECTORY "${share}/mime/packages")
  execute_process(COMMAND "${update_mime}" "${share}/mime" OUTPUT_QUIET ERROR_QUIET)
endif()
find_program(update_icons gtk-update-icon-cache)
if(update_icons AND EXISTS "${share}/icons/hicolor/icon-theme.cache")
  execute_process(COMMAND "${update_icons}" -q -t -f "${share}/icons/hicolor")
endif()
