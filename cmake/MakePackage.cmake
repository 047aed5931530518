# Makes the Debian package of a built tree and checks it (cmake -P): CPack
# writes it into OUT, and lintian must find no error and no warning in it.
#   cmake -DBUILD=build/release -DOUT=build/release/package -P MakePackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${OUT}
  COMMAND_ERROR_IS_FATAL ANY)
file(GLOB package ${OUT}/*.deb)
execute_process(COMMAND lintian --fail-on error,warning ${package}
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "The package: ${package}")
