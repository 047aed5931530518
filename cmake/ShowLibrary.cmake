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

# Environment every test runs in: no display, no sound card, and where to
# find the generated data and the built programs.
set(SHOW_TEST_ENVIRONMENT
  "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SHOW_DATA_DIR=${PROJECT_BINARY_DIR}/data;SHOW_BINARY_DIR=${PROJECT_BINARY_DIR};SHOW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")

# show_test(NAME DIR [DEPS ...]): one GoogleTest program of every test source
# in DIR, registered with CTest.
function(show_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src
                                             ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${SHOW_TEST_ENVIRONMENT}")
endfunction()
