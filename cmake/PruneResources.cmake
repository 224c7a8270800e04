# Removes the files under RESOURCES that the build no longer makes (sheets, font pages or
# sounds an older build left there), so that an install, a .deb or the browser build's
# packages made from an upgraded build folder hold only what the game loads.
#   cmake -DRESOURCES=DIR -DKEEP=LIST_FILE -P PruneResources.cmake
file(STRINGS ${KEEP} _keep)
file(GLOB_RECURSE _present LIST_DIRECTORIES false ${RESOURCES}/*)
foreach(_file ${_present})
  list(FIND _keep ${_file} _index)
  if(_index EQUAL -1)
    message(STATUS "Resources: removing ${_file}, which the build no longer makes")
    file(REMOVE ${_file})
  endif()
endforeach()
