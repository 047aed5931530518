// The show's music: an original 380-second piece, synthesised and encoded.
#pragma once

#include <string>

#include "make-data/Status.h"

namespace make_data {

Status WriteMusic(const std::string& path);

}  // namespace make_data
