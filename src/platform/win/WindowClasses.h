// The window classes registered with RegisterClassExA, for the window-system
// backends that create windows from them.
#pragma once

#include "platform/win/Win.h"

namespace platform {

// The class registered under the name; null for none.
const WNDCLASSEXA* FindWindowClass(const char* name);

}  // namespace platform
