// The GL programs of the fixed-function pipeline, compiled and linked once
// when the device is made, numbered as PipelineShaders.h says. All read the
// pipeline uniform block at binding kPipelineBlockBinding and the stages'
// textures from units 0 and 1.
#pragma once

#include "platform/gl/GlApi.h"

#include <array>
#include <memory>
#include <string>

#include "platform/gl/PipelineShaders.h"

class PipelinePrograms {
 public:
  using Programs = std::array<GLuint, kPipelinePrograms>;

  // Null, with the compiler's or linker's log in `error`, on failure. The
  // prelude names the shading language (kPipelinePrelude: this build's).
  static std::unique_ptr<PipelinePrograms> Create(
      std::string& error, const char* prelude = kPipelinePrelude);
  explicit PipelinePrograms(const Programs& programs);
  ~PipelinePrograms();
  PipelinePrograms(const PipelinePrograms&) = delete;
  PipelinePrograms& operator=(const PipelinePrograms&) = delete;

  // The program PipelineBlock::program names.
  GLuint program(int choice) const { return programs_.at(choice); }
  // The programs went with the context's last life: their names are
  // forgotten, never deleted (program 0 draws nothing).
  void Abandon() { programs_.fill(0); }

 private:
  Programs programs_;
};
