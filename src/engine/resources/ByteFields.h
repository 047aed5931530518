// Little-endian fields at fixed offsets of a file held in memory. Callers
// check that the bytes reach far enough.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline std::uint32_t LittleU16(std::span<const std::uint8_t> bytes,
                               std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8;
}

inline std::uint32_t LittleU32(std::span<const std::uint8_t> bytes,
                               std::size_t at) {
  return LittleU16(bytes, at) | LittleU16(bytes, at + 2) << 16;
}

// How many bytes follow `offset` (none when it lies beyond the end).
inline std::size_t BytesAfter(std::span<const std::uint8_t> bytes,
                              std::uint64_t offset) {
  return offset < bytes.size() ? bytes.size() - offset : 0;
}
