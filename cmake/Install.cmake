# The install tree (`cmake --install`), laid out as Debian lays out a game:
# the program in games/ under its command name, the generated data set in
# share/games/NAME/data, the desktop entry and its icon, the manual page
# (section 6) and the documentation. The program finds the data set from its
# own folder (host/DataFolder), so the tree plays under any prefix. The
# package (cmake/Package.cmake) is this tree under /usr.
include(GNUInstallDirs)
set(SHOW_COMMAND demoshow CACHE STRING
  "Name of the installed command and of its package")
set(SHOW_INSTALL_PROGRAM_DIR games CACHE STRING
  "Folder of the installed program, relative to the prefix (bin for a \
prefix such as ~/.local whose games/ is not on PATH)")
set(SHOW_MAINTAINER "The show's developers <show@example.org>" CACHE STRING
  "Maintainer of the package and its changelog: NAME <ADDRESS>")
set(SHOW_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/${SHOW_COMMAND}/data)
file(RELATIVE_PATH data_from_program /${SHOW_INSTALL_PROGRAM_DIR}
  /${SHOW_INSTALL_DATA_DIR})
set(host ${PROJECT_SOURCE_DIR}/src/host)
set_source_files_properties(${host}/DataFolder.cpp DIRECTORY ${host}
  PROPERTIES COMPILE_DEFINITIONS SHOW_INSTALLED_DATA="${data_from_program}")
set_source_files_properties(${host}/main.cpp DIRECTORY ${host}
  PROPERTIES COMPILE_DEFINITIONS
    "SHOW_COMMAND=\"${SHOW_COMMAND}\";SHOW_VERSION=\"${PROJECT_VERSION}\"")
if(EMSCRIPTEN)
  return()
endif()

# Files made from the templates in packaging/: the desktop entry, the
# copyright file, the package's changelog and lintian overrides, and the
# manual page, whose options and keys are those --help prints.
set(packaging ${PROJECT_BINARY_DIR}/packaging)
foreach(file desktop copyright changelog lintian-overrides)
  configure_file(packaging/${file}.in ${packaging}/${file} @ONLY)
endforeach()
set(manual ${packaging}/${SHOW_COMMAND}.6.gz)
add_custom_command(OUTPUT ${manual}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:demo>
    -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/manual.6.in
    -DOUTPUT=${packaging}/${SHOW_COMMAND}.6
    -DSHOW_COMMAND=${SHOW_COMMAND} -DSHOW_VERSION=${PROJECT_VERSION}
    -DDATA_FROM_PROGRAM=${data_from_program}
    -P ${PROJECT_SOURCE_DIR}/cmake/ManualPage.cmake
  COMMAND gzip -9nkf ${packaging}/${SHOW_COMMAND}.6
  DEPENDS demo packaging/manual.6.in cmake/ManualPage.cmake
  COMMENT "Writing the manual page from the program's --help"
  VERBATIM)
add_custom_command(OUTPUT ${packaging}/changelog.gz
  COMMAND gzip -9nkf ${packaging}/changelog
  DEPENDS ${packaging}/changelog
  VERBATIM)
add_custom_target(install_files ALL
  DEPENDS ${manual} ${packaging}/changelog.gz data)

# Installing (and CPack, which installs) builds nothing: what the rules
# install is made by the default build, or by the `install_files` target
# alone (scripts/package.sh).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Owner-writable, readable by all, whatever the umask of the build.
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS $<TARGET_FILE:demo> DESTINATION ${SHOW_INSTALL_PROGRAM_DIR}
  RENAME ${SHOW_COMMAND})
# install(PROGRAMS) strips nothing by itself (install(TARGETS) cannot
# rename): strip as `cmake --install --strip` and CPack ask, as Debian's
# packaging tools strip.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
      --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SHOW_INSTALL_PROGRAM_DIR}/${SHOW_COMMAND}\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY ${PROJECT_BINARY_DIR}/data/
  DESTINATION ${SHOW_INSTALL_DATA_DIR}
  FILE_PERMISSIONS ${readable}
  DIRECTORY_PERMISSIONS ${readable} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE
  PATTERN .make-data.stamp EXCLUDE)
install(FILES ${packaging}/desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${SHOW_COMMAND}.desktop PERMISSIONS ${readable})
install(FILES web/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${SHOW_COMMAND}.svg PERMISSIONS ${readable})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
  PERMISSIONS ${readable})
install(FILES README.md ${packaging}/copyright ${packaging}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SHOW_COMMAND}
  PERMISSIONS ${readable})
install(FILES ${packaging}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ${SHOW_COMMAND} PERMISSIONS ${readable})

include(cmake/Package.cmake)
