// JPEG files as pictures: grey or colour, within the picture size limit.
#include "platform/d3dx/JpegDecoder.h"
#include "platform/d3dx/Picture.h"

namespace d3dx {

// Turns JPEG bytes into a Picture through DecodeJpegPixels, whose callback refuses unsuitable
// sizes and component counts before pixel memory is taken.
DecodedPicture DecodeJpeg(const std::uint8_t* bytes, std::size_t size) {
  const auto check = [](const JpegHeader& header) -> std::string {
    if (!PictureSizeAllowed(header.width, header.height)) {
      return kPictureTooLarge;
    }
    // Four-component files, such as CMYK ones, stop here; only grey and three-component colour go
    // on.
    if (header.channels != 1 && header.channels != 3) {
      return "unsupported JPEG colour space";
    }
    return {};
  };
  JpegPixels decoded;
  DecodedPicture result;
  result.error = DecodeJpegPixels(bytes, size, check, decoded);
  if (result.ok()) {
    result.picture.fileFormat = D3DXIFF_JPG;
    result.picture.width = decoded.width;
    result.picture.height = decoded.height;
    result.picture.pixels = std::move(decoded.pixels);
  }
  return result;
}

}  // namespace d3dx
