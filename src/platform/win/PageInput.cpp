// The page's input records as window events.
#include "platform/win/PageInput.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr double kMostClock = std::numeric_limits<std::uint32_t>::max();
constexpr double kMostVolume = 100;

// The value as a whole number from 0 to `most`; none for anything else
// (fractions, NaN, infinities, negative or too large numbers).
std::optional<std::uint32_t> WholeUpTo(double value, double most) {
  if (!(value >= 0 && value <= most) || std::trunc(value) != value) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<WindowEvent> PageInputEvent(const PageInputRecord& record) {
  switch (static_cast<PageInputKind>(record.kind)) {
    case PageInputKind::kKey:
      return WindowEvent::KeyPress(nullptr, KeyOfDomName(record.key),
                                   record.alt, record.repeat);
    case PageInputKind::kPointer:
      return WindowEvent::Pointer();
    case PageInputKind::kClose:
      return WindowEvent::Close();
    case PageInputKind::kSeek:
      if (auto clock = WholeUpTo(record.value, kMostClock)) {
        return WindowEvent::Seek(*clock);
      }
      return std::nullopt;
    case PageInputKind::kVolume:
      if (auto percent = WholeUpTo(record.value, kMostVolume)) {
        return WindowEvent::Volume(*percent);
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform
