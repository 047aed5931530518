// The texture pictures the show's scenes name, painted and written in the
// file formats the texture cache reads.
#pragma once

#include <string>

#include "make-data/Status.h"

namespace make_data {

Status WriteSceneTextures(const std::string& folder);

}  // namespace make_data
