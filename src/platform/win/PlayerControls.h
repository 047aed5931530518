// What controls of the window system's own over the show's window (the
// page's bar) exchange with the player, beyond the keys they can press: the
// window messages that carry a value, and the status they show. A window
// system without such controls ignores the status.
#pragma once

#include <cstdint>
#include <span>

#include "platform/win/Win.h"

namespace platform {

// Private messages of the show's window; wParam carries the value.
// Go to the first frame at or past a show clock (hundredths of a second).
constexpr UINT kSeekMessage = WM_APP;
// Set the volume to a percentage, 0 to 100, ending a mute.
constexpr UINT kVolumeMessage = WM_APP + 1;

// Where the player is: the show clock of the frame shown, or the target of
// the seek under way, and how it plays.
struct PlayerState {
  std::uint32_t clock = 0;
  bool paused = false;
  unsigned volume = 100;  // percent
  bool muted = false;
  bool operator==(const PlayerState&) const = default;
};

// What stays the same all through the show: the show clock each step starts
// at, in order, and the show's last.
struct ShowOutline {
  std::span<const std::uint32_t> stepStarts;
  std::uint32_t end = 0;
};

// Hands the state to the window system's controls.
void ShowPlayerState(const PlayerState& state, const ShowOutline& outline);

}  // namespace platform
