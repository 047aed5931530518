// The player's state as the window system's own controls show it (the
// page's bar): handed on whenever it changes, with the show's outline from
// the schedule.
#pragma once

#include <optional>

#include "platform/win/PlayerControls.h"

class StatusReport {
 public:
  // Hands the state on unless it is the one handed on last.
  void Update(const platform::PlayerState& state);

 private:
  std::optional<platform::PlayerState> reported_;
};
