// The order the message loop takes messages in, as on the window system the
// show was written for: a posted quit is the next message taken, then comes
// input in the order it happened. A message looked at without removing it
// goes back where it was taken from. Window-system backends fill it.
#pragma once

#include <deque>
#include <optional>

#include "platform/win/Win.h"

namespace platform {

class MessageQueue {
 public:
  void PostQuit(int exitCode);
  // Input is stamped with the time it was queued unless it has one.
  void PushInput(const MSG& message);
  // The next message, if any.
  std::optional<MSG> Take();
  void PutBack(const MSG& message);
  // PeekMessageA over what has been pushed: the next message into `message`
  // (when not null), taken unless `remove` lacks PM_REMOVE; FALSE for none.
  BOOL Peek(MSG* message, UINT remove);

 private:
  std::deque<MSG> input_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
};

}  // namespace platform
