# show_library(NAME DIR [DEPS ...]): a static library of every source file in
# DIR (picked up by glob, so adding a file needs no edit here). A folder with
# headers only gives an interface library.
function(show_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(ARGN)
      target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
  endif()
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
