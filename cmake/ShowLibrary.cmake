# The libraries, programs and tests of the show, and the include roots that
# keep each library's internal headers its own.
#
# Files name our headers from the folder above their library's
# ("engine/scene/Scene3D.h", "make-data/Canvas.h"). A library compiles with a
# private root that holds its own folder and nothing else, and hands those
# that link it a public root that holds only its public headers. Both are
# made of symbolic links in the build folder (include-roots/<library>/) when
# CMake configures, so a file outside a library cannot name its internal
# headers at all, and a library names only the libraries it links. Tests,
# benchmarks and fuzz targets have src/ and tools/ as roots and may reach
# anything. What the compiler then resolves is checked against the layers by
# scripts/check-layers.py, which reads the link map written here.


# show_library(NAME DIR [DEPS ...] [PUBLIC_HEADERS [HEADER ...]]): a static
# library of every source file in DIR (picked up by glob, so adding a file
# needs no edit here; main.cpp is left to show_program). A folder with
# headers only gives an interface library. PUBLIC_HEADERS names the headers
# of DIR that other libraries may include: those they include, and those
# these include in turn; given with no header, none. Without it every header
# of DIR is public.
function(show_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 library "" "" "PUBLIC_HEADERS")
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  if(library_UNPARSED_ARGUMENTS)
    target_link_libraries(${name} ${scope} ${library_UNPARSED_ARGUMENTS})
  endif()
  set_target_properties(${name} PROPERTIES SHOW_FOLDER ${dir})
  if("PUBLIC_HEADERS" IN_LIST library_KEYWORDS_MISSING_VALUES)
    set(public_headers "")
  elseif(DEFINED library_PUBLIC_HEADERS)
    set(public_headers ${library_PUBLIC_HEADERS})
  else()
    file(GLOB public_headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
  endif()
  show_include_roots(${name} ${dir} "${public_headers}")
endfunction()

# show_include_roots(NAME DIR HEADERS): the private and public include roots
# of the library NAME, whose files are in DIR; HEADERS (paths relative to
# DIR) are its public ones.
function(show_include_roots name dir headers)
  file(RELATIVE_PATH from_project ${PROJECT_SOURCE_DIR} ${dir})
  string(FIND ${from_project} "/" slash)
  math(EXPR past_slash "${slash} + 1")
  string(SUBSTRING ${from_project} ${past_slash} -1 spelled)
  set(roots ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(REMOVE_RECURSE ${roots})
  set(public ${roots}/public)
  file(MAKE_DIRECTORY ${public})
  foreach(header ${headers})
    if(NOT EXISTS ${dir}/${header})
      message(FATAL_ERROR "${name}: no public header ${dir}/${header}")
    endif()
    show_link_path(${dir}/${header} ${public}/${spelled}/${header})
  endforeach()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${public})
    return()
  endif()
  set(private ${roots}/private)
  show_link_path(${dir} ${private}/${spelled})
  set_target_properties(${name} PROPERTIES SHOW_PRIVATE_ROOT ${private})
  target_include_directories(${name} PRIVATE ${private} INTERFACE ${public})
endfunction()

# show_link_path(TARGET LINK): a symbolic link LINK to TARGET, with the
# folders above LINK.
function(show_link_path target link)
  cmake_path(GET link PARENT_PATH parent)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

# show_program(NAME LIBRARY [SOURCE ...]): the program NAME made of the
# sources (default: main.cpp of LIBRARY's folder) and LIBRARY, whose
# internal headers it may include.
function(show_program name library)
  set(sources ${ARGN})
  if(NOT sources)
    get_target_property(folder ${library} SHOW_FOLDER)
    set(sources ${folder}/main.cpp)
  endif()
  add_executable(${name} ${sources})
  get_target_property(private ${library} SHOW_PRIVATE_ROOT)
  target_include_directories(${name} PRIVATE ${private})
  target_link_libraries(${name} PRIVATE ${library})
endfunction()

# show_test(NAME DIR [DEPS ...] [EXCLUDE FILE ...] [SKIP TEST ...]): one
# GoogleTest program of every test source in DIR but the EXCLUDE files,
# registered with CTest; SKIP names tests (gtest filter patterns) the program
# does not run. Tests find the generated data and the built programs through
# the SHOW_DATA_DIR, SHOW_BINARY_DIR and SHOW_SOURCE_DIR definitions; their
# main assumes no display and no sound card. Natively each test is a CTest
# test of its own; in the web build each program is one, run by node.
function(show_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 test "" "" "EXCLUDE;SKIP")
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(excluded ${test_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${excluded})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src
                                             ${PROJECT_SOURCE_DIR}/tools
                                             ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SHOW_DATA_DIR="${PROJECT_BINARY_DIR}/data"
    SHOW_BINARY_DIR="${PROJECT_BINARY_DIR}"
    SHOW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${test_UNPARSED_ARGUMENTS} test_main
                                        GTest::gtest)
  if(EMSCRIPTEN)
    list(JOIN test_SKIP ":" skipped)
    add_test(NAME ${name} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
      $<TARGET_FILE:${name}> --gtest_filter=-${skipped})
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# The link map (layer-links.tsv in the build folder), written when the whole
# project is configured: a line for each target, with its kind, the folder
# of its files (empty for a library of none, which stands for what it
# links) and the targets and libraries it links directly, `;` between them.
function(show_write_link_map)
  show_targets_under(${PROJECT_SOURCE_DIR} targets)
  set(map "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SHOW_FOLDER)
    get_target_property(sources ${target} SOURCES)
    if(NOT folder AND sources)
      list(GET sources 0 first)
      get_target_property(defined_in ${target} SOURCE_DIR)
      cmake_path(ABSOLUTE_PATH first BASE_DIRECTORY ${defined_in})
      cmake_path(GET first PARENT_PATH folder)
    elseif(NOT folder)
      set(folder "")
    endif()
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(listed ${target} ${property})
      if(listed)
        list(APPEND links ${listed})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    string(APPEND map "${target}\t${type}\t${folder}\t${links}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layer-links.tsv "${map}")
endfunction()

# show_targets_under(DIR OUT): every target defined in DIR and the folders
# added below it.
function(show_targets_under dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    show_targets_under(${subdirectory} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL show_write_link_map)
