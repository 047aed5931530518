// The typefaces of the data set's lettering, all from one font folder.
#pragma once

#include <string>

#include "make-data/Status.h"
#include "make-data/TextRenderer.h"

namespace make_data {

struct Typefaces {
  TextRenderer heavy;  // titles and logo words
  TextRenderer light;  // small spaced captions
  TextRenderer serif;  // the closing words

  // The folder found when the tool was configured.
  static std::string DefaultFolder();
  static Result<Typefaces> Load(const std::string& folder);
};

}  // namespace make_data
