# Installing the game the way Debian lays out games, and packaging it as a .deb.
#
# `cmake --install` puts the program in games/ and its Resources/ in share/games/marrowdale/
# (both cache options below), with a desktop entry, hicolor icons built from the game's own art,
# AppStream metadata, a manual page and the copyright file; `cpack -G DEB` (make deb) turns the
# same install into marrowdale_<version>-<release>_<arch>.deb. The sources are in packaging/.
# Included from the top CMakeLists.txt before the folders, whose install rules use the options.

set(MARROWDALE_INSTALL_BINDIR "games" CACHE STRING
  "Where the program is installed, under the prefix: games (Debian's place for games) or bin")
set(MARROWDALE_INSTALL_DATADIR "share/games/marrowdale" CACHE STRING
  "Where Resources/ is installed, under the prefix: share/games/marrowdale or share/marrowdale")
set(MARROWDALE_HOMEPAGE "https://marrowdale.example.org/" CACHE STRING
  "The game's web page, named in the AppStream metadata")
set(MARROWDALE_SCREENSHOT_URL "${MARROWDALE_HOMEPAGE}screenshots/match.png" CACHE STRING
  "Where the screenshot the build takes (packaging/screenshots/match.png) is published")

set(MARROWDALE_APP_ID io.github.marrowdale.Marrowdale)
set(MARROWDALE_ICON_SIZES 16 22 24 32 48 64 128 256 512)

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

# Installed folders are 0755 whatever the umask, as Debian wants them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(_pkg_src ${PROJECT_SOURCE_DIR}/packaging)
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
set(_pkg_outputs)

# --- Icons --------------------------------------------------------------------------------
# One SVG composed from sprite frames (packaging/icon/marrowdale.svg.in names them), then one
# PNG per hicolor size, all rendered by rsvg-convert.
find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert REQUIRED DOC "rsvg-convert (librsvg2-bin)")
set(_icon_template ${_pkg_src}/icon/marrowdale.svg.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_icon_template})
file(READ ${_icon_template} _icon_text)
string(REGEX MATCHALL "<art src=\"[^\"]+\"" _icon_art "${_icon_text}")
list(TRANSFORM _icon_art REPLACE "<art src=\"([^\"]+)\"" "${PROJECT_SOURCE_DIR}/assets/art/\\1")
set(_icon_svg ${_pkg}/icons/scalable/marrowdale.svg)
add_custom_command(OUTPUT ${_icon_svg}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg}/icons/scalable
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${_icon_template} -DART_DIR=${PROJECT_SOURCE_DIR}/assets/art
          -DOUTPUT=${_icon_svg} -P ${PROJECT_SOURCE_DIR}/cmake/ComposeIcon.cmake
  DEPENDS ${_icon_template} ${_icon_art} ${PROJECT_SOURCE_DIR}/cmake/ComposeIcon.cmake
  COMMENT "Composing the icon from the game's art"
  VERBATIM)
list(APPEND _pkg_outputs ${_icon_svg})
install(FILES ${_icon_svg} DESTINATION share/icons/hicolor/scalable/apps)
foreach(_size ${MARROWDALE_ICON_SIZES})
  set(_dir ${_pkg}/icons/${_size}x${_size})
  add_custom_command(OUTPUT ${_dir}/marrowdale.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND ${RSVG_CONVERT_EXECUTABLE} --width=${_size} --height=${_size} --format=png
            -o ${_dir}/marrowdale.png.tmp ${_icon_svg}
    COMMAND ${CMAKE_COMMAND} -E rename ${_dir}/marrowdale.png.tmp ${_dir}/marrowdale.png
    DEPENDS ${_icon_svg}
    COMMENT "Rendering the ${_size} px icon"
    VERBATIM)
  list(APPEND _pkg_outputs ${_dir}/marrowdale.png)
  install(FILES ${_dir}/marrowdale.png DESTINATION share/icons/hicolor/${_size}x${_size}/apps)
endforeach()

# --- Desktop entry and AppStream metadata --------------------------------------------------
# The entry's Exec= is filled in at install time (cmake/InstallDesktopEntry.cmake).
set(_desktop_template ${_pkg_src}/${MARROWDALE_APP_ID}.desktop.in)
install(CODE "
  set(MARROWDALE_DESKTOP_TEMPLATE \"${_desktop_template}\")
  set(MARROWDALE_DESKTOP_SCRATCH \"${_pkg}\")
  set(MARROWDALE_INSTALL_BINDIR \"${MARROWDALE_INSTALL_BINDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
configure_file(${_pkg_src}/${MARROWDALE_APP_ID}.metainfo.xml.in
  ${_pkg}/${MARROWDALE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_pkg}/${MARROWDALE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The metainfo's screenshot: a match played headless, for publishing at
# MARROWDALE_SCREENSHOT_URL (AppStream takes only web addresses, so it is not installed).
if(MARROWDALE_BUILD_ASSETS)
  set(_shot ${_pkg}/screenshots/match.png)
  add_custom_command(OUTPUT ${_shot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg}/screenshots
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:marrowdale> -DSCRATCH=${_pkg}/screenshot-run
            -DOUTPUT=${_shot} "-DARGS=--seed 5 --start match --mode single --frames 400"
            -P ${PROJECT_SOURCE_DIR}/cmake/TakeScreenshot.cmake
    DEPENDS marrowdale assets ${PROJECT_SOURCE_DIR}/cmake/TakeScreenshot.cmake
    COMMENT "Taking the store screenshot (a headless match)"
    VERBATIM)
  list(APPEND _pkg_outputs ${_shot})
endif()

# --- Manual page, copyright, changelog -----------------------------------------------------
# Compressed with gzip -9n: no name or time stamp inside, so the bytes depend on the text only.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
foreach(_entry "marrowdale.6|share/man/man6" "changelog|share/doc/marrowdale|changelog.Debian")
  string(REPLACE "|" ";" _entry "${_entry}")
  list(GET _entry 0 _file)
  list(GET _entry 1 _dest)
  list(LENGTH _entry _n)
  set(_name ${_file})
  if(_n GREATER 2)
    list(GET _entry 2 _name)
  endif()
  add_custom_command(OUTPUT ${_pkg}/${_name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg}
    COMMAND ${CMAKE_COMMAND} -E copy ${_pkg_src}/${_file} ${_pkg}/${_name}
    COMMAND ${GZIP_EXECUTABLE} -9nf ${_pkg}/${_name}
    DEPENDS ${_pkg_src}/${_file}
    COMMENT "Compressing ${_name}"
    VERBATIM)
  list(APPEND _pkg_outputs ${_pkg}/${_name}.gz)
  install(FILES ${_pkg}/${_name}.gz DESTINATION ${_dest})
endforeach()
install(FILES ${_pkg_src}/copyright DESTINATION share/doc/marrowdale)

add_custom_target(packaging-files ALL DEPENDS ${_pkg_outputs})

# --- The .deb -------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marrowdale)
set(CPACK_PACKAGE_VENDOR "Marrowdale developers")
set(CPACK_PACKAGE_CONTACT "Marrowdale developers <maintainers@users.noreply.c-seed-4333a738.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kick a rock to pieces between two swinging legs")
set(CPACK_PACKAGE_DESCRIPTION "\
Marrowdale is a one-screen casual game. A rock drops between two legs
hanging from the top of the screen, and the legs take turns. While your
leg swings, tap: the further back the swing, the harder the kick, but past
a threshold the kick hurts your own leg too. Break the rock before your
leg gives out.

Play alone against the computer or with a friend on the same screen.
Around the match there are 25 rocks to unlock, a prize box every six
hours, statistics and achievements.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install rules run with DESTDIR set and the prefix left at /usr, so what is written at
# install time (the desktop entry's Exec=) names /usr, not CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MARROWDALE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened while the game runs (downloads, sound), so the program's own links do not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
