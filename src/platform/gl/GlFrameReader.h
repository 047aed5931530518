// Reads frames back through pixel-pack buffers: the copy of one frame is
// queued behind its drawing and fetched later, while the next frame is being
// drawn, instead of stalling at once.
#pragma once

#include "platform/gl/GlApi.h"

#include <deque>
#include <vector>

#include "platform/d3d/FrameView.h"
#include "platform/gl/GlContext.h"

class GlFrameReader {
 public:
  // Reads frames of `size`; needs the context current.
  GlFrameReader(GlContext& context, platform::FrameSize size);
  ~GlFrameReader();
  GlFrameReader(const GlFrameReader&) = delete;
  GlFrameReader& operator=(const GlFrameReader&) = delete;

  // Queues a copy of the bound read framebuffer. Buffers are made
  // as needed, so any number of reads may be pending.
  void Begin();
  // Waits for the oldest pending read and lends its pixels (bottom row first)
  // to `use`. False when no read is pending or its buffer cannot be mapped.
  bool Finish(const FrameUser& use);
  // Its buffers went with the context's last life: forgotten, never deleted,
  // and the reads pending in them with them.
  void Abandon();

 private:
  GLuint TakeBuffer();

  GlContext& context_;
  platform::FrameSize size_;
  GLsizeiptr bytes_;
  std::vector<GLuint> buffers_;  // every buffer made, for deletion
  std::vector<GLuint> idle_;
  std::deque<GLuint> pending_;       // oldest first
  std::vector<std::uint32_t> copy_;  // the frame lent, without mapping
};
