// The two-stream declaration scenes make for meshes that could be tweened:
// stream 0 position, normal, texture coordinates; stream 1 a second
// position and normal.
#pragma once

#include "platform/d3d/D3DTypes.h"

namespace test_support {

inline constexpr DWORD kTweenDeclaration[] = {
    D3DVSD_STREAM(0),
    D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
    D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
    D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
    D3DVSD_STREAM(1),
    D3DVSD_REG(D3DVSDE_POSITION2, D3DVSDT_FLOAT3),
    D3DVSD_REG(D3DVSDE_NORMAL2, D3DVSDT_FLOAT3),
    D3DVSD_END()};

}  // namespace test_support
