// Name folding for the scene's name lists.
#include "engine/scene/NamedList.h"

#include "engine/resources/NamesEqual.h"

std::string FoldAsciiCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = LowerAscii(c);
  return folded;
}
