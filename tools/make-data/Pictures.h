// The recipes of the data set's pictures. Full-screen pictures are 800 x 600.
#pragma once

#include <string_view>

#include "make-data/Canvas.h"
#include "make-data/Typefaces.h"

namespace make_data {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr std::string_view kShowTitle = "NIGHTGLASS";

// Shown once while the show loads: the title and a "loading" line.
Canvas LoadingPicture(const Typefaces& type);
// The opening's picture under the logos: the title card.
Canvas TitleCard(const Typefaces& type);
// The picture the zoom echo draws sixteen times, enlarged about the centre:
// concentric rings and rays, brightest in the middle.
Canvas EchoPicture();
// The last picture of the show.
Canvas EndPicture(const Typefaces& type);
// The metaballs' full-screen backdrop.
Canvas MetaballsBackdrop();
// The metaballs' reflection map, looked up by surface normal:
// u = (nx + 1) / 2, v = 0.5 - ny / 2; a sky over a dark ground.
Canvas SkyMap(int size);
// The translucent ornamental column that scrolls over some steps; tiles
// seamlessly from its last row to its first.
Canvas StripPicture();
// A 256 x 256 logo: the word over its emblem, centred, on transparency.
Canvas LogoPicture(std::string_view word, int emblem, const Typefaces& type);
// The colour that the logos' transparent pixels carry.
Color LogoMatte(int emblem);

// The light flare's element: a 256 x 256 warm glow with a faint ring, its
// alpha falling to nothing at the rim.
Canvas FlarePicture();
// The full-screen backdrops behind the 3D scenes, by file name
// (tunelb.jpg, ring.jpg, back.jpg, abstr02b.jpg, furball.jpg).
Canvas SceneBackdrop(std::string_view name);

}  // namespace make_data
