# Packs the native build's data folder for the page (cmake -P, with DATA,
# the folder, PACKAGE, the package to write, and PAGE, the page's folder):
# every file but the build's stamps and the sound files goes, in name order
# and dated at the epoch so that the same data packs to the same bytes, into
# one gzip-compressed tar archive (restricted pax: plain ustar records for
# names as short as the data's, which is what the page reads), which the
# page undoes with the browser's own DecompressionStream. The sound files (*.mp3) are copied beside the page
# instead: the browser streams them as it plays.
file(GLOB names RELATIVE ${DATA} ${DATA}/*)
list(FILTER names EXCLUDE REGEX "\\.stamp$")
set(sounds ${names})
list(FILTER sounds INCLUDE REGEX "\\.mp3$")
list(FILTER names EXCLUDE REGEX "\\.mp3$")
list(SORT names)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cfz ${PACKAGE} --format=paxr
    "--mtime=1970-01-01 00:00:00 UTC" -- ${names}
  WORKING_DIRECTORY ${DATA}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot pack ${DATA} into ${PACKAGE}")
endif()
foreach(sound ${sounds})
  file(COPY_FILE ${DATA}/${sound} ${PAGE}/${sound} ONLY_IF_DIFFERENT)
endforeach()
