# Run at install time: writes the desktop entry with the program's full
# installed path, so that a menu or "Open with" starts it whether or not its
# folder is on PATH. Expects ENTRY_TEMPLATE, ENTRY_STAGING, BINDIR and DATADIR.
set(program "${CMAKE_INSTALL_PREFIX}/${BINDIR}/vellora")
if(IS_ABSOLUTE "${BINDIR}")
  set(program "${BINDIR}/vellora")
endif()
# The desktop entry's quoting: a path with reserved characters is quoted,
# with " ` $ and \ escaped; % is always doubled.
set(exec "${program}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  # The entry's own string escape doubles every backslash once more.
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
file(READ "${ENTRY_TEMPLATE}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
get_filename_component(name "${ENTRY_TEMPLATE}" NAME_WLE)
file(WRITE "${ENTRY_STAGING}/${name}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DATADIR}/applications" TYPE FILE FILES "${ENTRY_STAGING}/${name}")
