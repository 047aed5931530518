// The player's state, handed to the backend's controls.
#include "platform/win/PlayerControls.h"

#include "platform/win/WindowBackend.h"

namespace platform {

void ShowPlayerState(const PlayerState& state, const ShowOutline& outline) {
  TheWindowBackend().ShowPlayerState(state, outline);
}

}  // namespace platform
