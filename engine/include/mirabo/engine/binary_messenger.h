// The transport under method channels: named channels that carry byte messages and replies.
#pragma once

#include <functional>
#include <string>

#include <mirabo/engine/encodable_value.h>

namespace mirabo::engine {

// Called once with the reply bytes; empty bytes mean nobody handles the message.
using BinaryReply = std::function<void(const ByteArray& reply)>;
using BinaryMessageHandler = std::function<void(const ByteArray& message, BinaryReply reply)>;

class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;
  // Delivers `message` to the handler of `channel`. The reply callback runs exactly once,
  // later (never inside this call), with empty bytes when the channel has no handler.
  virtual void send(const std::string& channel, ByteArray message, BinaryReply onReply) = 0;
  // Installs or, with an empty handler, removes the handler of `channel`.
  virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace mirabo::engine
