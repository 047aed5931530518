// The input a browser page hands the module (web/page.js numbers its kinds
// the same way), in the window layer's terms. Kept with the portable parts,
// so the same translation is tested natively and in the web build's runs.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win/WindowBackend.h"

namespace platform {

// The kinds of the page's input records; 0 is no record.
enum class PageInputKind : int { kKey = 1, kPointer = 2, kClose = 3 };

// The event of one input record of the page: for a key, its
// KeyboardEvent.key value (through the key translation's DOM names),
// whether Alt was held and whether it repeats. None for a kind the page
// does not send: such a record is refused, not guessed at.
std::optional<WindowEvent> PageInputEvent(int kind, std::string_view key,
                                          bool alt, bool repeat);

}  // namespace platform
