// The whole default data set, written into one folder.
#pragma once

#include <string>

#include "make-data/Status.h"

namespace make_data {

// Creates the folder if needed and writes every picture, logo, scene and
// the music into it; stops at the first failure.
Status WriteDataSet(const std::string& folder, const std::string& fontFolder);

}  // namespace make_data
