// What front end and backends agree on about primitives.
#include "platform/d3d/DeviceBackend.h"

std::uint64_t VerticesOfPrimitives(D3DPRIMITIVETYPE type, UINT count) {
  const std::uint64_t n = count;
  switch (type) {
    case D3DPT_POINTLIST:
      return n;
    case D3DPT_LINELIST:
      return n * 2;
    case D3DPT_LINESTRIP:
      return n + 1;
    case D3DPT_TRIANGLELIST:
      return n * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return n + 2;
  }
  return 0;
}
