// libjpeg's error handling for a decoder that must not end the process: an
// error inside the library jumps back to the decoder's setjmp with the
// library's message kept, warnings are dropped, and data that ends too soon
// counts as an error rather than a picture padded with grey. A file of more
// scans than any real picture has is refused the same way.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// libjpeg needs size_t and FILE declared before its header.
#include <jpeglib.h>

#include "platform/d3dx/JpegDecoder.h"

namespace d3dx {

struct JpegErrors {
  jpeg_error_mgr base;  // first, so the library's pointer converts back
  jpeg_progress_mgr progress;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];

  // Becomes `info`'s error manager. The decoder calls setjmp(escape) before
  // any library call that may fail; `message` then says what went wrong.
  void Attach(jpeg_decompress_struct& info);
  // jpeg_create_decompress, and then a file of more than kMaxJpegScans scans
  // fails like a library error. After Attach and setjmp(escape).
  void CreateDecompress(jpeg_decompress_struct& info);
};

// The error manager attached to a decoder.
JpegErrors& JpegErrorsOf(j_common_ptr info);

}  // namespace d3dx
