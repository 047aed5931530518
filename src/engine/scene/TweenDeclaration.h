// The vertex declaration morph-capable meshes draw with: their own 32-byte
// vertices on stream 0 (position, normal, texture coordinates), and a second
// position and normal on stream 1, which nothing binds while drawing.
#pragma once

#include "platform/d3d/D3DTypes.h"

inline constexpr DWORD kTweenDeclaration[] = {
    D3DVSD_STREAM(0),
    D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
    D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
    D3DVSD_REG(D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2),
    D3DVSD_STREAM(1),
    D3DVSD_REG(D3DVSDE_POSITION2, D3DVSDT_FLOAT3),
    D3DVSD_REG(D3DVSDE_NORMAL2, D3DVSDT_FLOAT3),
    D3DVSD_END(),
};
