// Writes the data set: the music is made on a second thread while the
// pictures are painted and the scenes built, each file complete before the next
// begins.
#include "make-data/DataSet.h"

#include <array>
#include <filesystem>
#include <functional>
#include <future>
#include <string_view>
#include <system_error>
#include <utility>

#include "make-data/JpegWriter.h"
#include "make-data/Music.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"
#include "make-data/ShowScenes.h"
#include "make-data/TgaWriter.h"
#include "make-data/Typefaces.h"

namespace make_data {
namespace {

// Prepares the folder and the typefaces first, since everything later depends on them, then runs
// two strands side by side. One thread writes the music while the calling thread writes the
// pictures and then, if those succeeded, the scenes. Failures travel back as Status values, and
// the two strands meet before the function returns.
constexpr int kJpegQuality = 92;
constexpr int kSkyMapSize = 512;

Canvas Flat(Color c) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Shade([c](float, float) { return c; });
  return canvas;
}

Status WritePictures(const std::string& folder, const Typefaces& type) {
  const auto jpeg = [&](std::string_view name, const Canvas& canvas) {
    return WriteJpeg(folder + "/" + std::string(name), canvas.ToRgb(),
                     kJpegQuality);
  };
  // Each entry holds a function, not a finished canvas, so a picture is painted only when its turn
  // comes and is released before the next one. A failure skips the painting of all that follow.
  for (const auto& [name, make] : std::initializer_list<
           std::pair<std::string_view, std::function<Canvas()>>>{
           {"loading.jpg", [&] { return LoadingPicture(type); }},
           {"loadscreen.jpg", [&] { return TitleCard(type); }},
           {"back002.jpg", [] { return EchoPicture(); }},
           {"white.jpg", [] { return Flat(Hex(0xffffff)); }},
           {"black.jpg", [] { return Flat(Hex(0x000000)); }},
           {"the_end.jpg", [&] { return EndPicture(type); }},
           {"metaback.jpg", [] { return MetaballsBackdrop(); }},
           {"niebo.jpg", [] { return SkyMap(kSkyMapSize); }}}) {
    if (Status status = jpeg(name, make()); !status.ok()) return status;
  }
  if (Status status = WriteTga(folder + "/blobl.tga",
                               StripPicture().ToRgba(palette::kViolet));
      !status.ok()) {
    return status;
  }
  const std::array<std::pair<std::string_view, std::string_view>, 4> logos = {
      {{"prenk.tga", "PRENK"},
       {"dosvel.tga", "DOSVEL"},
       {"murt.tga", "MURT"},
       {"kalvo.tga", "KALVO"}}};
  // The index goes to both the picture and its matte, which keeps the two paired; a word's place
  // in the list is therefore part of its look.
  for (int i = 0; i < static_cast<int>(logos.size()); ++i) {
    const auto& [file, word] = logos[i];
    const Canvas logo = LogoPicture(word, i, type);
    if (Status status = WriteTga(folder + "/" + std::string(file),
                                 logo.ToRgba(LogoMatte(i)));
        !status.ok()) {
      return status;
    }
  }
  return Status::Ok();
}

}  // namespace

Status WriteDataSet(const std::string& folder, const std::string& fontFolder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder is not an error, so the code is tested and not the returned bool, which is
  // false in that case.
  if (error) {
    return Status::Failure(folder +
                           ": cannot create the folder: " + error.message());
  }
  Result<Typefaces> type = Typefaces::Load(fontFolder);
  if (!type.ok()) return Status::Failure(type.error());

  // The explicit async policy forces a thread; the default one may put the work off until get().
  // Capturing folder by reference holds because get() is reached before this function returns.
  std::future<Status> music = std::async(std::launch::async, [&folder] {
    return WriteMusic(folder + "/demo.mp3");
  });
  Status pictures = WritePictures(folder, type.value());
  if (pictures.ok()) pictures = WriteShowScenes(folder);
  // Waits for the music even when the pictures failed. If both strands fail, the picture or scene
  // failure is the one reported.
  const Status song = music.get();
  return pictures.ok() ? song : pictures;
}

}  // namespace make_data
