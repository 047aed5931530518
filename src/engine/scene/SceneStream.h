// A scene file read once, front to back, through one buffer; nothing seeks.
//
// A read that reaches the end of the file gives 0, 0.0 or no string, and so
// does every read after it. A fault found in the file (a string too long, a
// count larger than the rest of the file can hold, a record that cannot be
// read) is reported once and ends the stream the same way, so the readers
// wind down as on a file cut short and keep everything read before it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

class SceneStream {
 public:
  // Longest text of a string, without its zero byte.
  static constexpr std::size_t kMaxStringLength = 255;

  // Reads `file` (owned: closed when the stream goes) of `size` bytes; `name`
  // names the file in diagnostics. A null file gives a stream at its end.
  SceneStream(std::FILE* file, std::uint64_t size, std::string name);
  ~SceneStream();
  SceneStream(const SceneStream&) = delete;
  SceneStream& operator=(const SceneStream&) = delete;

  // A little-endian u32, and an f32 of the same bits.
  std::uint32_t U32() {
    std::uint8_t bytes[4];
    if (!Take(bytes, 4)) return 0;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
           static_cast<std::uint32_t>(bytes[3]) << 24;
  }
  float Float() { return std::bit_cast<float>(U32()); }
  // x, y, z.
  Vector3 Vec3() {
    const float x = Float();
    const float y = Float();
    const float z = Float();
    return {x, y, z};
  }
  // The text up to the next zero byte; none at the end of the file, and none
  // (a fault) for a text longer than kMaxStringLength.
  std::optional<std::string> String();
  // The next `size` bytes into `destination`; false, with the bytes the file
  // did not have set to zero, when it ends first.
  bool Bytes(void* destination, std::size_t size);

  // True once a read has reached the end of the file or a fault has ended
  // the stream.
  bool AtEnd() const { return atEnd_; }
  // Bytes consumed from the start of the file.
  std::uint64_t Offset() const { return base_ + next_; }
  std::uint64_t Remaining() const;

  // Whether `count` items of at least `bytesEach` bytes fit in the rest of
  // the file; when not, a fault at `offset` about `what` ends the stream.
  // Check counts with this before allocating for them.
  bool Holds(std::uint64_t count, std::uint64_t bytesEach, std::uint64_t offset,
             std::string_view what);
  // One line on stderr naming the file and the byte offset; reading goes on.
  // After a few lines the rest of a file's problems are left out, and once
  // the stream has ended (its values are then zeros) nothing more is said.
  void Warn(std::uint64_t offset, std::string_view message);
  // The same for a problem that belongs to no one place in the file.
  void Warn(std::string_view message);
  // Reports the problem and ends the stream (unless it has ended already).
  void Fail(std::uint64_t offset, std::string_view message);

  // A name from the file as reports show it: in single quotes.
  static std::string Quoted(std::string_view name);

 private:
  // Copies the next n bytes; at the end of the file fills with zeros, ends
  // the stream and gives false. The common case stays inline.
  bool Take(std::uint8_t* out, std::size_t n) {
    if (!atEnd_ && filled_ - next_ >= n) {
      std::memcpy(out, buffer_.data() + next_, n);
      next_ += n;
      return true;
    }
    return TakeSlow(out, n);
  }
  bool TakeSlow(std::uint8_t* out, std::size_t n);
  // Moves unread bytes to the front and reads more; false at end of file.
  bool Refill();
  // A read found no more bytes: says so once and ends the stream.
  void ReachEnd();
  // Counts a warning; false when it is one too many to print.
  bool TakeReportSlot();
  void Print(std::uint64_t offset, std::string_view message) const;
  void PrintLine(std::string_view message) const;

  std::FILE* file_;
  std::uint64_t size_;
  std::string name_;
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;    // first unread byte of the buffer
  std::size_t filled_ = 0;  // bytes of the buffer holding file data
  std::uint64_t base_ = 0;  // file offset of buffer_[0]
  bool atEnd_ = false;
  int warnings_ = 0;
};
