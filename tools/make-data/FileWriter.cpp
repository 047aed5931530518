// File output with every failure reported, including the final flush.
#include "make-data/FileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace make_data {

// Writes the bytes in one call and then closes the file, counting a failed close as a failed write
// because buffered data may only reach the disk there.
Status WriteFile(const std::string& path,
                 const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return Status::Failure(path + ": cannot create: " + std::strerror(errno));
  }
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Kept here because fclose may change errno before the message is built.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    return Status::Failure(path + ": cannot write: " +
                           std::strerror(written ? errno : writeError));
  }
  return Status::Ok();
}

}  // namespace make_data
