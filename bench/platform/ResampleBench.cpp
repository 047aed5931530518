// The texture loader's resampling, per picture: a mipmap step of the show's
// 800 x 600 pictures by the box filter's integer path beside the same
// averages by the general weighted path (the linear filter, whose weights at
// half size are the box filter's), and a picture stretched to 1024 x 1024 by
// the default triangle filter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/Device.h"
#include "platform/d3dx/D3DX.h"
#include "support/PatternPicture.h"

namespace {

constexpr UINT kWidth = 800;
constexpr UINT kHeight = 600;

void LoadInto(benchmark::State& state, UINT width, UINT height, DWORD filter) {
  const ComPtr<IDirect3DDevice8> device{CreateNullDevice()};
  ComPtr<IDirect3DTexture8> texture;
  device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                        texture.out());
  ComPtr<IDirect3DSurface8> surface;
  texture->GetSurfaceLevel(0, surface.out());
  const std::vector<std::uint32_t> picture =
      rawgl::PatternPicture(kWidth, kHeight);
  const RECT whole{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    const HRESULT result = D3DXLoadSurfaceFromMemory(
        surface.get(), nullptr, nullptr, picture.data(), D3DFMT_A8R8G8B8,
        kWidth * 4, nullptr, &whole, filter, 0);
    benchmark::DoNotOptimize(result);
  }
}

void HalfSizeByBox(benchmark::State& state) {
  LoadInto(state, kWidth / 2, kHeight / 2, D3DX_FILTER_BOX);
}
BENCHMARK(HalfSizeByBox)->Unit(benchmark::kMillisecond);

void HalfSizeByWeights(benchmark::State& state) {
  LoadInto(state, kWidth / 2, kHeight / 2, D3DX_FILTER_LINEAR);
}
BENCHMARK(HalfSizeByWeights)->Unit(benchmark::kMillisecond);

void StretchByTriangle(benchmark::State& state) {
  LoadInto(state, 1024, 1024, D3DX_FILTER_TRIANGLE);
}
BENCHMARK(StretchByTriangle)->Unit(benchmark::kMillisecond);

}  // namespace
