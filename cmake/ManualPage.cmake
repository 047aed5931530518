# Writes the manual page (cmake -P) from packaging/manual.6.in: its OPTIONS
# and KEYS sections are made from what the program's --help prints, so the
# page lists the options the program has.
#   -DPROGRAM=demo -DTEMPLATE=manual.6.in -DOUTPUT=NAME.6 -DSHOW_COMMAND=NAME
#   -DSHOW_VERSION=X.Y.Z -DDATA_FROM_PROGRAM=../share/games/NAME/data

# Text as roff reads it: backslashes escaped, options' dashes as minus
# signs, no line starting with a control character.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REPLACE "<semicolon>" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An option column ("--frames LIST", "--from S, --to S"): options in bold,
# their values in italics.
function(roff_option column out)
  string(REGEX REPLACE "(--?[a-z-]+)" "\\\\fB\\1\\\\fR" column "${column}")
  string(REGEX REPLACE " ([A-Z][A-Za-z]*)" " \\\\fI\\1\\\\fR" column
    "${column}")
  string(REPLACE "-" "\\-" column "${column}")
  set(${out} "${column}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()

# --help: "Usage" and a description, the option lines, "Keys:" and their
# paragraph, the data folder. An option line starts with two spaces and a
# dash; its description follows after two or more spaces, and goes on in
# the lines indented further.
# (Semicolons would split CMake's list: they stand aside as "<semicolon>".)
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(OPTIONS "")
set(KEYS "")
set(section head)
foreach(line IN LISTS lines)
  if(line MATCHES "^  (-[^ ].*[^ ])  +([^ ].*)$")
    set(section options)
    roff_option("${CMAKE_MATCH_1}" column)
    roff_text("${CMAKE_MATCH_2}" text)
    string(APPEND OPTIONS ".TP\n${column}\n${text}\n")
  elseif(section STREQUAL options AND line MATCHES "^    +([^ ].*)$")
    roff_text("${CMAKE_MATCH_1}" text)
    string(APPEND OPTIONS "${text}\n")
  elseif(line MATCHES "^Keys: (.*)$")
    set(section keys)
    roff_text("${CMAKE_MATCH_1}" KEYS)
  elseif(section STREQUAL keys AND NOT line STREQUAL "")
    roff_text("${line}" text)
    string(APPEND KEYS "\n${text}")
  elseif(NOT section STREQUAL head)
    set(section tail)
  endif()
endforeach()
if(OPTIONS STREQUAL "" OR KEYS STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help lists no options or no keys")
endif()
string(REGEX REPLACE "\n$" "" OPTIONS "${OPTIONS}")
string(TOUPPER "${SHOW_COMMAND}" MANUAL_TITLE)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
