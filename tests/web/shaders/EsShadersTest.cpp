// The pipeline's shaders as the web build compiles them, behind the GLSL ES
// 3.00 prelude, compile and link here too (the desktop GL takes ES shaders),
// so that a construct ES refuses fails natively and not only in a browser.
#include <gtest/gtest.h>

#include "GlTestDevice.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/PipelinePrograms.h"

TEST(EsShaders, EveryPipelineProgramCompilesAndLinksAsGlslEs) {
  ComPtr<IDirect3DDevice8> device;
  ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
  if (!HasGlExtension("GL_ARB_ES3_compatibility")) {
    GTEST_SKIP() << "this GL compiles no GLSL ES 3.00";
  }
  std::string error;
  const auto programs = PipelinePrograms::Create(error, kEsPrelude);
  EXPECT_TRUE(programs) << error;
}
