// The jump-back error manager shared by the JPEG decoders.
#include "platform/d3dx/JpegErrors.h"

// jerror.h needs jpeglib.h.
#include <jerror.h>

namespace d3dx {
namespace {

[[noreturn]] void Fail(j_common_ptr info) {
  JpegErrors& errors = JpegErrorsOf(info);
  errors.base.format_message(info, errors.message);
  std::longjmp(errors.escape, 1);
}

// Warnings are dropped, except the one for data that ends too soon.
void Warn(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info);
}

void Silence(j_common_ptr) {}

}  // namespace

void JpegErrors::Attach(jpeg_decompress_struct& info) {
  info.err = jpeg_std_error(&base);
  base.error_exit = Fail;
  base.emit_message = Warn;
  base.output_message = Silence;
}

JpegErrors& JpegErrorsOf(j_common_ptr info) {
  return *reinterpret_cast<JpegErrors*>(info->err);
}

}  // namespace d3dx
