// The pictures of the scene textures, by theme. Tiles repeat seamlessly.
#pragma once

#include <vector>

#include "make-data/Canvas.h"

namespace make_data {

// An evening sky around a sphere: u around, v from the nadir (top row) to
// the zenith (bottom row), the horizon glowing in the middle.
Canvas DuskSky();
// Rippled sand, a tile.
Canvas Sand();
// Sandstone courses with a glazed frieze, a tile.
Canvas Sandstone();
// Gold, as a lit sphere.
Canvas GoldSphere();

// Velvet stage curtain folds; v from the floor (top row) to the flies.
Canvas Curtain();
// Polished floor boards running along v, a tile.
Canvas Boards();
// Brushed brass with a warm sheen, a tile.
Canvas Brass();
// A dim room with three lamps, for reflections.
Canvas StudioSurroundings();
// Polished steel, as a lit sphere.
Canvas ChromeSphere();

// A night sky around a sphere, laid out as DuskSky: stars, a faint glow of
// the town at the horizon.
Canvas NightSky();
// Square paving stones, a tile.
Canvas Paving();
// Speckled grey granite lit from above, a tile; with its 256-entry palette.
Canvas Granite();
std::vector<Color> GranitePalette();
// Dark bronze, as a lit sphere.
Canvas BronzeSphere();

// Veined white marble, darker towards its foot (the bottom rows), a tile.
Canvas Marble();
// Chequered floor tiles in two colours, a tile; with its two-colour palette.
Canvas Checker();
std::vector<Color> CheckerPalette();
// Night surroundings as reflections, mostly see-through: their alpha keeps
// most of the surface below.
Canvas Gloss();

// A dark violet haze around a sphere, laid out as DuskSky.
Canvas Haze();
// Glowing grid lines on black, a tile.
Canvas Grid();
// Bold stripes and chevrons in sixteen colours, a tile; with its palette.
Canvas Bands();
std::vector<Color> BandsPalette();

// Meadow grass, a tile.
Canvas Grass();
// Red brick courses, a tile.
Canvas Brick();
// A heraldic banner: a gold sun on crimson, shaded across the cloth.
Canvas Banner();

// A spider's web laid out for a disc: threads from the centre along v,
// the spiral across; colour and alpha are the threads.
Canvas Web();
// Dark glossy chitin with a red hourglass sheen, a tile.
Canvas Chitin();

// A clear day sky around a sphere, laid out as DuskSky.
Canvas DaySky();
// The helicopter's valley seen from above, hill-shaded from the north-west:
// one picture over the whole land, ValleyLandSize across.
inline constexpr float ValleyLandSize = 24000.0f;
float ValleyGround(float x, float z);
Canvas ValleyTerrain();
// Green and brown camouflage blotches, a tile; with its palette.
Canvas Camouflage();
std::vector<Color> CamouflagePalette();

// Glowing bands and dashes for a tunnel wall on black (it is added to what
// lies behind), a tile.
Canvas TunnelLights();

// Engraved gilt: bright gold with dark engraved scrolls, a tile.
Canvas Gilt();
// A glowing orb's skin: swirls of light whose alpha is their brightness.
Canvas OrbSkin();

// A stained-glass pane: coloured cells in a lead frame; its alpha (written
// as a mask) is clear in the cells and solid on the lead.
Canvas Pane();

// A night facade: dark concrete with rows of windows, some lit; a tile
// of four windows across and two storeys.
Canvas Windows();

// An iridescent film, as a lit sphere: hues shifting with the angle.
Canvas IrisSphere();

// The hide under fur: dark and mottled, a tile.
Canvas FurSkin();
// Hair tips for fur shells: bright specks whose alpha (written as a mask)
// is the speck, a tile.
Canvas FurSpecks();

// A storm sky around a sphere, laid out as DuskSky: a low dark cloud deck
// over a pale band at the horizon.
Canvas StormSky();
// Whirling dust for the funnel: streaks slanting round it, their alpha the
// dust's thickness.
Canvas FunnelDust();

}  // namespace make_data
