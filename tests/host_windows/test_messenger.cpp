/*
 * Queues each send as a deferred delivery and posts runMessage to the queue window;
 * deliverPending, run from that message, finds the channel's handler and calls it, or answers an
 * empty reply when none is set. A null handler removes the channel's entry.
 */
#include "test_messenger.h"

#include <utility>

namespace mirabo::host::testing {

TestMessenger::TestMessenger(HWND queueWindow, UINT runMessage)
    : queueWindow_(queueWindow), runMessage_(runMessage) {}

void TestMessenger::send(const std::string& channel, engine::ByteArray message, engine::BinaryReply onReply) {
  pending_.push_back([this, channel, message = std::move(message), onReply = std::move(onReply)] {
    const auto handler = handlers_.find(channel);
    if (handler == handlers_.end()) {
      onReply({});
      return;
    }
    handler->second(message, onReply);
  });
  PostMessageW(queueWindow_, runMessage_, 0, 0);
}

void TestMessenger::setMessageHandler(const std::string& channel, engine::BinaryMessageHandler handler) {
  if (handler) {
    handlers_[channel] = std::move(handler);
  } else {
    handlers_.erase(channel);
  }
}

void TestMessenger::deliverPending() {
  // Rechecked each pass, so sends made by a handler during delivery run in the same drain.
  while (!pending_.empty()) {
    auto delivery = std::move(pending_.front());
    pending_.pop_front();
    delivery();
  }
}

}  // namespace mirabo::host::testing
