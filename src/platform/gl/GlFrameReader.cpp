// Asynchronous frame readback.
#include "platform/gl/GlFrameReader.h"

#include <cstdint>
#include <limits>

#include "platform/gl/GlCheck.h"

// A frame's bytes fit the buffer sizes of every build (32 bits in WebGL2).
static_assert(std::uint64_t{platform::kMostFramePixels} *
                  sizeof(std::uint32_t) <=
              std::numeric_limits<std::int32_t>::max());

GlFrameReader::GlFrameReader(GlContext& context, platform::FrameSize size)
    : context_(context),
      size_(size),
      bytes_(static_cast<GLsizeiptr>(std::size_t{size.width} * size.height *
                                     sizeof(std::uint32_t))) {}

GlFrameReader::~GlFrameReader() {
  context_.MakeCurrent();
  GL_CALL(
      glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data()));
}

void GlFrameReader::Abandon() {
  buffers_.clear();
  idle_.clear();
  pending_.clear();
}

GLuint GlFrameReader::TakeBuffer() {
  if (!idle_.empty()) {
    const GLuint buffer = idle_.back();
    idle_.pop_back();
    GL_CALL(glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer));
    return buffer;
  }
  GLuint buffer = 0;
  GL_CALL(glGenBuffers(1, &buffer));
  GL_CALL(glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer));
  GL_CALL(glBufferData(GL_PIXEL_PACK_BUFFER, bytes_, nullptr, GL_STREAM_READ));
  buffers_.push_back(buffer);
  return buffer;
}

void GlFrameReader::Begin() {
  pending_.push_back(TakeBuffer());
  GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
  // Little-endian BGRA bytes are 0xXXRRGGBB words; RGBA ones are put in
  // order in Finish. With a pack buffer bound the pointer argument is an
  // offset into it.
  const GLenum order = GlOffers().bgraPixels ? GL_BGRA : GL_RGBA;
  GL_CALL(glReadPixels(0, 0, static_cast<GLsizei>(size_.width),
                       static_cast<GLsizei>(size_.height), order,
                       GL_UNSIGNED_BYTE, nullptr));
  // Unbound, so that plain reads go to client memory again.
  GL_CALL(glBindBuffer(GL_PIXEL_PACK_BUFFER, 0));
}

bool GlFrameReader::Finish(const FrameUser& use) {
  if (pending_.empty()) return false;
  const GLuint buffer = pending_.front();
  pending_.pop_front();
  idle_.push_back(buffer);
  GL_CALL(glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer));
  if (!GlOffers().mapsBuffers) {
    copy_.resize(std::size_t{size_.width} * size_.height);
    GL_CALL(glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, bytes_, copy_.data()));
    GL_CALL(glBindBuffer(GL_PIXEL_PACK_BUFFER, 0));
    if (!GlOffers().bgraPixels) {
      for (std::uint32_t& pixel : copy_) pixel = SwapRedAndBlue(pixel);
    }
    use(FrameView{copy_.data(), true, size_.width, size_.height});
    return true;
  }
  const void* mapped =
      GlMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes_, GL_MAP_READ_BIT);
  if (mapped) {
    use(FrameView{static_cast<const std::uint32_t*>(mapped), true, size_.width,
                  size_.height});
    GlUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  }
  GL_CALL(glBindBuffer(GL_PIXEL_PACK_BUFFER, 0));
  return mapped != nullptr;
}
