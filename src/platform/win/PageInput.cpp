// The page's input records as window events.
#include "platform/win/PageInput.h"

namespace platform {

std::optional<WindowEvent> PageInputEvent(int kind, std::string_view key,
                                          bool alt, bool repeat) {
  switch (static_cast<PageInputKind>(kind)) {
    case PageInputKind::kKey:
      return WindowEvent::KeyPress(nullptr, KeyOfDomName(key), alt, repeat);
    case PageInputKind::kPointer:
      return WindowEvent::Pointer();
    case PageInputKind::kClose:
      return WindowEvent::Close();
  }
  return std::nullopt;
}

}  // namespace platform
