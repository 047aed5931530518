// Checked as a file of parts: public headers of layers below it, however
// spelled.
#include <engine/math/Vector3.h>
#include "engine/scene/Scene3D.h"
#include "platform/d3d/Device.h"
