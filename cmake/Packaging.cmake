# Where `cmake --install` puts the game: the way Debian lays out games, with the program in
# games/ and its Resources/ in share/games/marrowdale/ (both cache options below).
# Included from the top CMakeLists.txt before the folders, whose install rules use the options.

set(MARROWDALE_INSTALL_BINDIR "games" CACHE STRING
  "Where the program is installed, under the prefix: games (Debian's place for games) or bin")
set(MARROWDALE_INSTALL_DATADIR "share/games/marrowdale" CACHE STRING
  "Where Resources/ is installed, under the prefix: share/games/marrowdale or share/marrowdale")

# The program looks for its data relative to its own folder, so an install still works after
# the prefix is changed at install time or the whole tree is moved.
foreach(_dir BINDIR DATADIR)
  set(_path "${MARROWDALE_INSTALL_${_dir}}")
  if(NOT IS_ABSOLUTE "${_path}")
    set(_path "${CMAKE_INSTALL_PREFIX}/${_path}")
  endif()
  set(_abs_${_dir} "${_path}")
endforeach()
if(IS_ABSOLUTE "${MARROWDALE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${MARROWDALE_INSTALL_DATADIR}")
  set(MARROWDALE_DATADIR_FROM_BINDIR "${_abs_DATADIR}")
else()
  file(RELATIVE_PATH MARROWDALE_DATADIR_FROM_BINDIR "${_abs_BINDIR}" "${_abs_DATADIR}")
endif()
