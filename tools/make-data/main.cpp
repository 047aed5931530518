// make-data --out DIR [--fonts DIR]: writes the show's default data set.
#include <cstdio>
#include <string>
#include <string_view>

#include "make-data/DataSet.h"
#include "make-data/Typefaces.h"

namespace {

// Reads the output and font folders from the command line and hands them to WriteDataSet. The exit
// code is 2 for wrong usage, 1 when writing fails and 0 on success.
void PrintUsage() {
  std::fprintf(stderr, "usage: make-data --out DIR [--fonts DIR]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string fonts = make_data::Typefaces::DefaultFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Both options take a value, so one in last place is refused before `++i` could step past the
    // arguments.
    if (i + 1 >= argc || (option != "--out" && option != "--fonts")) {
      PrintUsage();
      return 2;
    }
    (option == "--out" ? out : fonts) = argv[++i];
  }
  if (out.empty()) {
    PrintUsage();
    return 2;
  }
  const make_data::Status status = make_data::WriteDataSet(out, fonts);
  if (!status.ok()) {
    std::fprintf(stderr, "make-data: %s\n", status.error().c_str());
    return 1;
  }
  return 0;
}
