// The buffered reading behind the scene readers.
#include "engine/scene/SceneStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Small enough that long runs of mesh data mostly go straight from the file
// to their buffers; large enough that records between them rarely wait.
constexpr std::size_t kBufferSize = 1 << 14;
// Problems reported per file before the rest are left out.
constexpr int kMaxWarnings = 10;

}  // namespace

SceneStream::SceneStream(std::FILE* file, std::uint64_t size, std::string name)
    : file_(file), size_(size), name_(std::move(name)), buffer_(kBufferSize) {
  atEnd_ = file_ == nullptr;
  // The stream keeps its own buffer; the file's would copy every byte twice.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

SceneStream::~SceneStream() {
  if (file_ != nullptr) std::fclose(file_);
}

std::optional<std::string> SceneStream::String() {
  if (atEnd_) return std::nullopt;
  const std::uint64_t start = Offset();
  std::string text;
  for (;;) {
    if (next_ == filled_ && !Refill()) {
      ReachEnd();
      return std::nullopt;
    }
    // Look no further than the longest text and its zero byte.
    const std::size_t room = kMaxStringLength + 1 - text.size();
    const std::size_t available = std::min(filled_ - next_, room);
    const std::uint8_t* begin = buffer_.data() + next_;
    const auto* zero =
        static_cast<const std::uint8_t*>(std::memchr(begin, 0, available));
    const std::size_t length = zero ? zero - begin : available;
    text.append(reinterpret_cast<const char*>(begin), length);
    next_ += length;
    if (zero) {
      ++next_;
      return text;
    }
    if (text.size() > kMaxStringLength) {
      Fail(start, "a string is longer than 255 bytes");
      return std::nullopt;
    }
  }
}

bool SceneStream::Bytes(void* destination, std::size_t size) {
  auto* out = static_cast<std::uint8_t*>(destination);
  while (size > 0 && !atEnd_) {
    if (next_ < filled_) {
      const std::size_t part = std::min(size, filled_ - next_);
      std::memcpy(out, buffer_.data() + next_, part);
      next_ += part;
      out += part;
      size -= part;
    } else if (size >= buffer_.size()) {
      // A long run goes from the file straight to its destination.
      const std::size_t got = std::fread(out, 1, size, file_);
      base_ += got;
      out += got;
      size -= got;
      if (got == 0) break;
    } else if (!Refill()) {
      break;
    }
  }
  if (size == 0) return true;
  std::memset(out, 0, size);
  ReachEnd();
  return false;
}

std::uint64_t SceneStream::Remaining() const {
  return size_ > Offset() ? size_ - Offset() : 0;
}

bool SceneStream::Holds(std::uint64_t count, std::uint64_t bytesEach,
                        std::uint64_t offset, std::string_view what) {
  const std::uint64_t remaining = Remaining();
  if (bytesEach == 0 || count <= remaining / bytesEach) return true;
  Fail(offset, std::string(what) + " count " + std::to_string(count) +
                   " needs at least " + std::to_string(count * bytesEach) +
                   " bytes; the file has " + std::to_string(remaining) +
                   " left");
  return false;
}

void SceneStream::Warn(std::uint64_t offset, std::string_view message) {
  if (TakeReportSlot()) Print(offset, message);
}

void SceneStream::Warn(std::string_view message) {
  if (TakeReportSlot()) PrintLine(message);
}

void SceneStream::Fail(std::uint64_t offset, std::string_view message) {
  if (atEnd_) return;
  Print(offset, message);
  atEnd_ = true;
}

bool SceneStream::TakeSlow(std::uint8_t* out, std::size_t n) {
  while (!atEnd_ && filled_ - next_ < n && Refill()) {
  }
  if (atEnd_ || filled_ - next_ < n) {
    std::fill(out, out + n, std::uint8_t{0});
    next_ = filled_;
    ReachEnd();
    return false;
  }
  std::memcpy(out, buffer_.data() + next_, n);
  next_ += n;
  return true;
}

bool SceneStream::Refill() {
  if (file_ == nullptr) return false;
  const std::size_t unread = filled_ - next_;
  std::memmove(buffer_.data(), buffer_.data() + next_, unread);
  base_ += next_;
  next_ = 0;
  filled_ = unread;
  const std::size_t got =
      std::fread(buffer_.data() + filled_, 1, buffer_.size() - filled_, file_);
  filled_ += got;
  return got > 0;
}

void SceneStream::ReachEnd() {
  if (atEnd_) return;
  Print(Offset(), "the file ends in the middle of the scene");
  atEnd_ = true;
}

std::string SceneStream::Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

bool SceneStream::TakeReportSlot() {
  if (atEnd_) return false;
  ++warnings_;
  if (warnings_ == kMaxWarnings + 1) {
    PrintLine("further problems are not shown");
  }
  return warnings_ <= kMaxWarnings;
}

void SceneStream::Print(std::uint64_t offset, std::string_view message) const {
  PrintLine("byte " + std::to_string(offset) + ": " + std::string(message));
}

void SceneStream::PrintLine(std::string_view message) const {
  // Names from the file may hold any byte: keep the report on one line.
  std::string line(message);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  std::fprintf(stderr, "%s: %s\n", name_.c_str(), line.c_str());
}
