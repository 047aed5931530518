// Vertex layouts: where each register's data sits in a vertex, made from a
// flexible vertex format code or from the tokens of a vertex declaration.
#pragma once

#include <optional>

#include "platform/d3d/DeviceState.h"

// Bytes taken by one element of type D3DVSDT_*; 0 for an unknown type.
DWORD ElementSize(DWORD type);

// Vertex layout of a flexible vertex format code (all on stream 0); its
// stride via FvfStride.
VertexDeclaration LayoutFromFvf(DWORD fvf);
UINT FvfStride(DWORD fvf);

// The layout a declaration describes: stream tokens, register and skip
// tokens, no-ops, ended by D3DVSD_END. Nothing when a token is malformed or
// not supported (tessellator, constants, extensions), a stream is declared
// twice or lies beyond the device's streams, or no end comes within
// kMaxDeclarationTokens.
constexpr unsigned kMaxDeclarationTokens = 256;
std::optional<VertexDeclaration> ParseDeclaration(const DWORD* tokens);

// Bytes of one vertex of `stream` that the layout reads: the end of its
// furthest element; 0 when no element lies on that stream.
DWORD StreamExtent(const VertexDeclaration& layout, DWORD stream);
