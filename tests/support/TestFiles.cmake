# test_files: scratch folders, whole files and the test pictures' encoders,
# with no test framework, so that the benchmarks make their input with them
# too. Included by the tests and the benchmarks; defined once.
if(NOT TARGET test_files)
  add_library(test_files STATIC ${CMAKE_CURRENT_LIST_DIR}/ScratchFolder.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/PictureBytes.cpp)
  target_include_directories(test_files PUBLIC ${CMAKE_CURRENT_LIST_DIR}
                                               ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_files PUBLIC platform_d3dx JPEG::JPEG)
endif()
