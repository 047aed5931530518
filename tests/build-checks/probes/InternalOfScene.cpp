// Checked as a file of parts: a header engine/scene keeps to itself.
#include "engine/scene/KeyInterpolation.h"
