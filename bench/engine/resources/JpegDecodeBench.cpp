// JPEG decoding as the texture cache does it (file to 0x00RRGGBB pixels)
// against the JPEG library's own decode of the same file into a buffer of
// red, green, blue bytes; the two run side by side on one picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

// libjpeg needs size_t and FILE declared before its header.
#include <jpeglib.h>

#include "PictureBytes.h"
#include "engine/resources/ImageReaders.h"

namespace {

constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;

// Smooth shading with fine grain, so the coefficients are neither all zero
// nor noise.
std::uint32_t Channel(unsigned x, unsigned y, unsigned c) {
  const unsigned grain = (x * 2654435761u ^ y * 40503u ^ c * 97u) >> 27;
  return (x * (c + 1) / 5 + y / (c + 2) + grain) & 0xFF;
}

std::string WritePicture(const test_support::ScratchFolder& folder) {
  const test_support::TestPicture picture =
      test_support::Painted(kWidth, kHeight, [](unsigned x, unsigned y) {
        return Channel(x, y, 0) << 16 | Channel(x, y, 1) << 8 |
               Channel(x, y, 2);
      });
  const std::string path = (folder / "picture.jpg").string();
  test_support::WriteBytes(path,
                           test_support::EncodeJpeg(picture, {.quality = 90}));
  return path;
}

const std::string& Picture() {
  static const test_support::ScratchFolder folder("jpeg-decode-bench");
  static const std::string path = WritePicture(folder);
  return path;
}

void CountPixels(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          kWidth * kHeight);
}

void BM_LibraryDecode(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* file = std::fopen(Picture().c_str(), "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t{info.output_width} * 3;
    std::vector<JSAMPLE> pixels(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = &pixels[info.output_scanline * stride];
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
  }
  CountPixels(state);
}
BENCHMARK(BM_LibraryDecode)->Unit(benchmark::kMillisecond);

void BM_CacheReader(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<Image> image = ReadImage(Picture());
    if (!image) state.SkipWithError("the picture was not read");
    benchmark::DoNotOptimize(image);
  }
  CountPixels(state);
}
BENCHMARK(BM_CacheReader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
