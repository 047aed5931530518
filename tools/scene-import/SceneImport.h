// One run of the importer: reads the model through the Open Asset Import
// Library, turns it into a scene, and writes the scene and its pictures
// (pictures first, the scene file last, each under a temporary name until
// all are written). What the scene could not carry goes to `errors` once it
// is written, one line each, naming the model; a failure is one line naming
// the file. stdout stays empty.
#pragma once

#include <cstdio>

#include "scene-import/ImportOptions.h"

namespace scene_import {

// 0 when the scene was written (what it could not carry reported), 1 when
// the model cannot be read or the scene cannot be written; then nothing is
// left under the scene's or the pictures' names.
int ImportScene(const ImportOptions& options, std::FILE* errors);

}  // namespace scene_import
