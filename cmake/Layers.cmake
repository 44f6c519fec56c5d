# Includes point one way: app -> game -> framework -> platform, and inside the platform from higher
# folders to lower ones. The check runs as part of every build, so an include that points up fails it.
add_custom_target(check_layers ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking include layering"
    VERBATIM)
