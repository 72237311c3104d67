# The target dist: build/dist, the folder a user installs Bravoni from (install/dist/make_dist.cmake).
set(BRAVONI_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(dist_depends setup_program bravoni-cli language_modules ${CMAKE_SOURCE_DIR}/install/dist/make_dist.cmake
    ${CMAKE_SOURCE_DIR}/install/dist/SETUP.INF.in ${CMAKE_SOURCE_DIR}/install/dist/BRAVONI.SVG)
set(window_program "")
if(TARGET bravoni)
  set(window_program $<TARGET_FILE:bravoni>)
  list(APPEND dist_depends bravoni)
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist.stamp
  COMMAND ${CMAKE_COMMAND} -DDIST=${BRAVONI_DIST_DIR} -DBIN=${BRAVONI_BIN_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DINSTALLER=$<TARGET_FILE:setup_program> -DWINDOW_PROGRAM=${window_program}
          -P ${CMAKE_SOURCE_DIR}/install/dist/make_dist.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/dist.stamp
  DEPENDS ${dist_depends} ${BRAVONI_BIN_DIR}/PLAYER.DBF
  COMMENT "Distribution ${BRAVONI_DIST_DIR}"
  VERBATIM)
add_custom_target(dist DEPENDS ${CMAKE_BINARY_DIR}/dist.stamp)
