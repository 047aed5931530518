// Feeding lame in blocks of a second and collecting its frames.
#include "make-data/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

#include "make-data/FileWriter.h"

namespace make_data {
namespace {

// Samples by which a Layer III decoder's synthesis filterbank delays its
// output; decoders only remove it when a gapless tag says so.
constexpr long kDecoderDelay = 529;

// Lets unique_ptr close the encoder on every way out of EncodeMp3, early failures included; a null
// pointer never reaches it.
struct LameCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

// The result is empty both when lame_init fails and when lame rejects the settings, so the caller
// needs one check. lame_init_params has to follow the setters, because it is what puts their
// values into effect.
Lame OpenEncoder(const Mp3Settings& settings) {
  Lame lame(lame_init());
  if (!lame) return lame;
  lame_set_in_samplerate(lame.get(), settings.sampleRate);
  lame_set_out_samplerate(lame.get(), settings.sampleRate);
  lame_set_num_channels(lame.get(), 2);
  lame_set_mode(lame.get(), JOINT_STEREO);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), settings.kilobitsPerSecond);
  lame_set_quality(lame.get(), 5);
  // With the tag on, lame would start the stream with an extra frame that has to be filled in
  // after encoding.
  lame_set_bWriteVbrTag(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) lame.reset();
  return lame;
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodeMp3(const std::vector<float>& left,
                                            const std::vector<float>& right,
                                            const Mp3Settings& settings) {
  Lame lame = OpenEncoder(settings);
  if (!lame) return Status::Failure("the MP3 encoder refused its settings");
  const long count = static_cast<long>(std::min(left.size(), right.size()));
  // With lame's usual delay of 576 samples this is 576 + 529 = 1105, about 25 ms at 44100 Hz. The
  // cap at count keeps a shorter input from being read past its end; the loop is then passed over
  // and only the flush runs.
  const long skip =
      std::min(lame_get_encoder_delay(lame.get()) + kDecoderDelay, count);
  const long block = settings.sampleRate;
  // lame's worst case for a block: 1.25 times the samples plus 7200 bytes.
  std::vector<unsigned char> buffer(
      static_cast<std::size_t>(block * 5 / 4 + 7200));
  std::vector<std::uint8_t> mp3;
  for (long at = skip; at < count; at += block) {
    const int samples = static_cast<int>(std::min(block, count - at));
    const int written = lame_encode_buffer_ieee_float(
        lame.get(), left.data() + at, right.data() + at, samples, buffer.data(),
        static_cast<int>(buffer.size()));
    if (written < 0) return Status::Failure("the MP3 encoder failed");
    // lame may hold samples back and return 0, which appends nothing. The buffer is reused, so its
    // bytes are copied out before the next call.
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + written);
  }
  const int tail = lame_encode_flush(lame.get(), buffer.data(),
                                     static_cast<int>(buffer.size()));
  if (tail < 0) return Status::Failure("the MP3 encoder failed");
  mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + tail);
  return mp3;
}

Status WriteMp3(const std::string& path, const std::vector<float>& left,
                const std::vector<float>& right, const Mp3Settings& settings) {
  // Encoding finishes before the file is written, so a failed encode leaves the path untouched.
  Result<std::vector<std::uint8_t>> mp3 = EncodeMp3(left, right, settings);
  if (!mp3.ok()) return Status::Failure(path + ": " + mp3.error());
  return WriteFile(path, mp3.value());
}

}  // namespace make_data
