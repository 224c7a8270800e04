# Installs the desktop entry with an Exec= line naming the installed program. Its full path is
# only known at install time (`cmake --install --prefix`, DESTDIR and CPack all move it), so
# cmake/Packaging.cmake runs this from the install script, after setting
# MARROWDALE_DESKTOP_TEMPLATE, MARROWDALE_DESKTOP_SCRATCH and MARROWDALE_INSTALL_BINDIR.
set(_program "${MARROWDALE_INSTALL_BINDIR}/marrowdale")
if(NOT IS_ABSOLUTE "${_program}")
  set(_program "${CMAKE_INSTALL_PREFIX}/${_program}")
endif()
if(_program MATCHES "\n")
  message(FATAL_ERROR "desktop entry: the program's path ${_program} has a line break")
endif()

# The Exec key's own quoting: a path with a space or a reserved character goes in double quotes
# with " ` $ and \ escaped by a backslash, and the file's string escaping doubles every
# backslash again. A % is always doubled.
set(_exec "${_program}")
string(REPLACE "%" "%%" _exec "${_exec}")
if(_exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\\\\\" _exec "${_exec}")
  string(REPLACE "\"" "\\\\\"" _exec "${_exec}")
  string(REPLACE "`" "\\\\`" _exec "${_exec}")
  string(REPLACE "$" "\\\\$" _exec "${_exec}")
  set(_exec "\"${_exec}\"")
endif()
set(MARROWDALE_DESKTOP_EXEC "${_exec}")

# Each install writes its own copy, so parallel installs into different places never meet.
get_filename_component(_name "${MARROWDALE_DESKTOP_TEMPLATE}" NAME_WLE)
string(RANDOM LENGTH 12 _tag)
set(_scratch "${MARROWDALE_DESKTOP_SCRATCH}/install-${_tag}")
configure_file("${MARROWDALE_DESKTOP_TEMPLATE}" "${_scratch}/${_name}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES "${_scratch}/${_name}")
file(REMOVE_RECURSE "${_scratch}")
