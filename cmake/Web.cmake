# The web build (Debian's emscripten, through CMakePresets.json's `web`
# preset): what the native build finds with pkg-config comes from elsewhere
# here. Pictures are decoded by stb_image and PNG written by stb_image_write
# (no libjpeg or libpng for this target); GoogleTest is built from Debian's
# sources. The page and its packed data are made in web/, the tests that run
# in node and in a browser in tests/web.

# Exceptions are ignored unless asked for; the metaball field's vectors map
# onto wasm SIMD.
add_compile_options(-fexceptions -msimd128)
# clang asks for a virtual destructor in every non-final class with virtual
# functions, also where it is never deleted through a base (Scene3D).
add_compile_options(-Wno-delete-non-abstract-non-virtual-dtor)
add_link_options(-fexceptions)
# Pieces of C++20 the toolchain's C++ library lacks, for the files that
# include their standard header (`<bit>`, `<memory>`).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)

find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# What the page's module and the tests in node are run with (node 20's own
# fetch would take the module's file name for a URL).
find_program(SHOW_NODE NAMES nodejs node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SHOW_NODE} --no-experimental-fetch
  CACHE STRING "Runs the test modules" FORCE)

# Code that never waits for the browser: the engine's scenes and maths and
# the device's state and drawing calls reach no call that yields. Asyncify
# leaves it as it is; otherwise it would make every function that makes an
# indirect call ready to unwind, which costs the engine half again its time
# per frame (bench/web/engine-frames.sh). What yields is reached only
# through the loop, Present and the window system. The never_waits test
# (scripts/check-never-waits.py) fails when a function matched here can
# unwind through direct calls, or when an entry matches no function.
set(SHOW_NEVER_WAITS "-sASYNCIFY_REMOVE=['Scene3D::*','SceneNode::*',\
'MeshObject::*','SkinnedMesh::*','Material::*','*Track::*','*Camera::*',\
'PointLight::*','LightFlare::*','FlareSprite::*','Matrix4*','Quaternion*',\
'MatrixStack::*','IDirect3DDevice8::Set*','IDirect3DDevice8::Draw*',\
'IDirect3DDevice8::Get*','IDirect3DDevice8::Begin*','IDirect3DDevice8::End*',\
'DeviceState*','*Backend::Draw*','*Backend::Clear*']")

# The native build whose data folder the page packs and whose demo's frames
# the page's are compared with.
set(SHOW_NATIVE_DIR ${PROJECT_SOURCE_DIR}/build/release CACHE PATH
  "Native build folder with the demo program and its data")

if(SHOW_TESTS)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL)
  foreach(library gtest gmock)
    target_compile_options(${library} PRIVATE -w)
  endforeach()
  # GoogleTest names its target GTest::gtest as the native package does;
  # gmock's matchers are used header only.
  target_include_directories(gtest SYSTEM INTERFACE
    /usr/src/googletest/googlemock/include)
endif()
