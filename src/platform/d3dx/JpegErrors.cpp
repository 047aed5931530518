// The jump-back error manager and the scan limit of the libjpeg decoder.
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

// Called by the library as it reads; input_scan_number counts the scans
// begun so far.
void LimitScans(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMaxJpegScans) return;
  JpegErrors& errors = JpegErrorsOf(info);
  std::snprintf(errors.message, sizeof errors.message, "more than %d scans",
                kMaxJpegScans);
  std::longjmp(errors.escape, 1);
}

}  // namespace

void JpegErrors::Attach(jpeg_decompress_struct& info) {
  info.err = jpeg_std_error(&base);
  base.error_exit = Fail;
  base.emit_message = Warn;
  base.output_message = Silence;
}

void JpegErrors::CreateDecompress(jpeg_decompress_struct& info) {
  jpeg_create_decompress(&info);
  // Creating clears every field but the error manager.
  progress.progress_monitor = LimitScans;
  info.progress = &progress;
}

JpegErrors& JpegErrorsOf(j_common_ptr info) {
  return *reinterpret_cast<JpegErrors*>(info->err);
}

}  // namespace d3dx
