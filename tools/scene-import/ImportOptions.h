// The importer's command line:
//   scene-import [--scale S] [--animation N] MODEL OUT.3d
#pragma once

#include <string>
#include <vector>

namespace scene_import {

struct ImportOptions {
  std::string model;
  std::string scene;
  float scale = 100.0f;    // scene units per unit of the model
  unsigned animation = 1;  // which of the model's animations plays, from 1
  bool help = false;

  // The options, or a message saying what is wrong with them.
  struct Result;
  static Result Parse(const std::vector<std::string>& arguments);
};

struct ImportOptions::Result {
  ImportOptions options;
  std::string error;  // empty when the arguments were understood
};

// The text --help prints.
const char* ImportUsage();

}  // namespace scene_import
