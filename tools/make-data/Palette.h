// The colours of the default data set: a night sky running from deep navy
// through violet and rose to an amber horizon, with cream lettering.
#pragma once

#include "make-data/Color.h"

namespace make_data::palette {

inline constexpr Color kNight = Hex(0x070a1c);
inline constexpr Color kNavy = Hex(0x111a3f);
inline constexpr Color kIndigo = Hex(0x2b2163);
inline constexpr Color kViolet = Hex(0x6a2c86);
inline constexpr Color kRose = Hex(0xc2457a);
inline constexpr Color kCoral = Hex(0xff7a59);
inline constexpr Color kAmber = Hex(0xffb454);
inline constexpr Color kGold = Hex(0xffd98e);
inline constexpr Color kCream = Hex(0xfbf3e4);
inline constexpr Color kTeal = Hex(0x3fc1c9);

}  // namespace make_data::palette
