// The quit message first, then input.
#include "platform/win/MessageQueue.h"

namespace platform {

// Keeps a posted quit as a flag and a code outside the input queue, which lets Take hand it out
// first. Posting again before it is taken leaves one quit with the latest code.
void MessageQueue::PostQuit(int exitCode) {
  quitPosted_ = true;
  quitCode_ = exitCode;
}

void MessageQueue::PushInput(const MSG& message) {
  input_.push_back(message);
  if (input_.back().time == 0) input_.back().time = GetTickCount();
}

std::optional<MSG> MessageQueue::Take() {
  if (quitPosted_) {
    quitPosted_ = false;
    return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0};
  }
  if (input_.empty()) return std::nullopt;
  const MSG message = input_.front();
  input_.pop_front();
  return message;
}

BOOL MessageQueue::Peek(MSG* message, UINT remove) {
  const std::optional<MSG> taken = Take();
  if (!taken) return FALSE;
  // Looking is taking and putting back, so both follow Take's order.
  if (!(remove & PM_REMOVE)) PutBack(*taken);
  if (message) *message = *taken;
  return TRUE;
}

void MessageQueue::PutBack(const MSG& message) {
  if (message.message == WM_QUIT) {
    PostQuit(static_cast<int>(message.wParam));
  } else {
    // Back to the front, ahead of later input, with its time stamp kept.
    input_.push_front(message);
  }
}

}  // namespace platform
