// PNG reading and writing on libpng's simplified interface, which reports
// errors in its image record instead of jumping out.
#include "platform/d3dx/PngFile.h"

#include <png.h>

#include "platform/d3dx/Picture.h"

namespace {

// Reads and writes PNG files through libpng's png_image record, converting between its RGBA bytes
// and 0xAARRGGBB words. ReadPng begins from a path and DecodePng from memory; both then pass the
// record to FinishRead, which checks the size, decodes and converts. Failures become text through
// Fail, whose false result lets a caller report and return in one statement.
bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

png_image ImageRecord() {
  // The record must start zeroed with its version set, or libpng refuses it.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.format = PNG_FORMAT_RGBA;
  return image;
}

}  // namespace

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::uint32_t* argbPixels, std::string* error) {
  if (!d3dx::PictureSizeAllowed(width, height)) {
    return Fail(error, "size out of range");
  }
  const std::vector<std::uint8_t> rgba =
      d3dx::RgbaBytesOf(argbPixels, std::size_t{width} * height);
  png_image image = ImageRecord();
  image.width = width;
  image.height = height;
  // A row stride of 0 tells libpng that the rows are packed without gaps, as RgbaBytesOf lays them
  // out.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0,
                               nullptr)) {
    return Fail(error, image.message);
  }
  return true;
}

namespace {

// Reads the picture an image record has begun on; frees the record.
bool FinishRead(png_image& image, d3dx::Picture& picture, std::string* error) {
  image.format = PNG_FORMAT_RGBA;
  if (!d3dx::PictureSizeAllowed(image.width, image.height)) {
    // Leaving before the finishing call means libpng still holds its read state, so it is freed
    // here; png_image_finish_read frees it itself, even when it fails.
    png_image_free(&image);
    return Fail(error, d3dx::kPictureTooLarge);
  }
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Four bytes a pixel: the largest allowed picture, 67108864 pixels, takes 268435456 bytes, so
  // the size check has to come first.
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    return Fail(error, image.message);
  }
  picture.width = image.width;
  picture.height = image.height;
  picture.hasAlpha = hasAlpha;
  picture.fileFormat = D3DXIFF_PNG;
  picture.pixels.resize(std::size_t{image.width} * image.height);
  d3dx::ArgbFromRgbaBytes(rgba.data(), picture.pixels);
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, unsigned* width, unsigned* height,
             std::vector<std::uint32_t>* argb, std::string* error) {
  png_image image = ImageRecord();
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return Fail(error, image.message);
  }
  d3dx::Picture picture;
  // The caller's width, height and pixels are written only after this succeeds, so a failed read
  // leaves them unchanged.
  if (!FinishRead(image, picture, error)) return false;
  *width = picture.width;
  *height = picture.height;
  *argb = std::move(picture.pixels);
  return true;
}

namespace d3dx {

DecodedPicture DecodePng(const std::uint8_t* bytes, std::size_t size) {
  DecodedPicture decoded;
  png_image image = ImageRecord();
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    decoded.error = image.message;
  } else {
    FinishRead(image, decoded.picture, &decoded.error);
  }
  if (!decoded.ok()) decoded.picture = {};
  return decoded;
}

}  // namespace d3dx
