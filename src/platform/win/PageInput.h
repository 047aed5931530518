// The input a browser page hands the module (web/page.js numbers its kinds
// the same way), in the window layer's terms. Kept with the portable parts,
// so the same translation is tested natively and in the web build's runs.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win/WindowBackend.h"

namespace platform {

// The kinds of the page's input records; 0 is no record. A seek and a
// volume come from the page's control bar (PlayerControls.h).
enum class PageInputKind : int {
  kKey = 1,
  kPointer = 2,
  kClose = 3,
  kSeek = 4,
  kVolume = 5,
};

// One input record of the page: for a key, its KeyboardEvent.key value,
// whether Alt was held and whether it repeats; for a seek the show clock
// and for a volume the percentage, as the number the page wrote.
struct PageInputRecord {
  int kind = 0;
  std::string_view key;
  bool alt = false;
  bool repeat = false;
  double value = 0;
};

// The event of a record; a key through the key translation's DOM names.
// None for a kind the page does not send, or a value that is not a whole
// number in range (a clock of 32 bits, a volume of 0 to 100): such a record
// is refused, not guessed at.
std::optional<WindowEvent> PageInputEvent(const PageInputRecord& record);

}  // namespace platform
