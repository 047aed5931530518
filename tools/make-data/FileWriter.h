// Writing a finished file in one go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make-data/Status.h"

namespace make_data {

// Replaces the file with the bytes; fails naming the file.
Status WriteFile(const std::string& path,
                 const std::vector<std::uint8_t>& bytes);

}  // namespace make_data
