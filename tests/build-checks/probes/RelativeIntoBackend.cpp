// Checked as a file of platform/d3d: a path from its own folder into the GL
// backend.
#include "../gl/GlBackend.h"
