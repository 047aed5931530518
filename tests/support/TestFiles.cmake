# test_files: scratch folders, whole files and the test pictures' encoders,
# with no test framework, so that the benchmarks make their input with them
# too. Included by the tests and the benchmarks; defined once.
# JPEG pictures are encoded by libjpeg, in the web build (which has none) by
# stb_image_write.
if(NOT TARGET test_files)
  add_library(test_files STATIC ${CMAKE_CURRENT_LIST_DIR}/ScratchFolder.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/PictureBytes.cpp)
  target_include_directories(test_files PUBLIC ${CMAKE_CURRENT_LIST_DIR}
                                               ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_files PUBLIC platform_d3dx)
  if(EMSCRIPTEN)
    target_sources(test_files PRIVATE
      ${PROJECT_SOURCE_DIR}/tests/web/support/StbJpegEncoding.cpp)
    target_include_directories(test_files SYSTEM PRIVATE ${STB_INCLUDE_DIR})
  else()
    target_sources(test_files PRIVATE ${CMAKE_CURRENT_LIST_DIR}/JpegEncoding.cpp)
    target_link_libraries(test_files PUBLIC JPEG::JPEG)
  endif()
endif()
