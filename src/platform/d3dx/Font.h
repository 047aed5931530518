// The font object. The show makes one and draws no text with it, so it
// holds nothing.
#pragma once

#include "platform/d3dx/D3DX.h"

namespace d3dx {

class Font final : public ID3DXFont {};

}  // namespace d3dx
