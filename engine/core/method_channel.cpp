/*
 * Links method calls to the byte messenger. Incoming messages are decoded into calls and handed to
 * the handler with a MethodResult, which encodes and sends one reply. Outgoing calls are encoded,
 * and their reply bytes are decoded for the caller. A channel keeps its handler registered under
 * its name until the handler is cleared or the channel is destroyed.
 */
#include <mirabo/engine/method_channel.h>

namespace mirabo::engine {

namespace {
constexpr const char* kDecodingErrorCode = "DECODING_ERROR";
}

MethodResult::MethodResult(BinaryReply reply) : reply_(std::move(reply)) {}

MethodResult::~MethodResult() {
  if (reply_) notImplemented();
}

void MethodResult::success(const EncodableValue& value) { answer(value); }

void MethodResult::error(const std::string& code, const std::optional<std::string>& message,
                         const EncodableValue& details) {
  answer(MethodError{code, message, details});
}

void MethodResult::notImplemented() { answer(MethodNotImplemented{}); }

void MethodResult::answer(const MethodReply& reply) {
  if (!reply_) return;
  // The callback is moved out and reply_ is set to null before sending, because a moved-from
  // std::function is left in an unspecified state; this way any answer given during or after send
  // is a no-op.
  BinaryReply send = std::move(reply_);
  reply_ = nullptr;
  send(standard_codec::encodeReply(reply));
}

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

MethodChannel::~MethodChannel() {
  // Only a channel that currently has a handler removes the registration, so one that never set a
  // handler leaves the name's entry untouched.
  if (hasHandler_) messenger_.setMessageHandler(name_, nullptr);
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
  hasHandler_ = static_cast<bool>(handler);
  if (!handler) {
    messenger_.setMessageHandler(name_, nullptr);
    return;
  }
  messenger_.setMessageHandler(
      name_, [handler = std::move(handler)](const ByteArray& message, BinaryReply reply) {
        // The result owns the reply from here on; after the decoding error below it has already
        // answered, so destroying it sends nothing more.
        auto result = std::make_unique<MethodResult>(std::move(reply));
        MethodCall call;
        try {
          call = standard_codec::decodeMethodCall(message);
        } catch (const DecodingError& e) {
          result->error(kDecodingErrorCode, e.what());
          return;
        }
        handler(call, std::move(result));
      });
}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 std::function<void(const MethodReply&)> onReply) {
  messenger_.send(name_, standard_codec::encodeMethodCall({method, arguments}),
                  [onReply = std::move(onReply)](const ByteArray& bytes) {
                    // Without onReply the reply bytes are not decoded at all.
                    if (!onReply) return;
                    MethodReply reply;
                    try {
                      reply = standard_codec::decodeReply(bytes);
                    } catch (const DecodingError& e) {
                      // The details stay null for a decoding error.
                      reply = MethodError{kDecodingErrorCode, std::string(e.what()), {}};
                    }
                    onReply(reply);
                  });
}

}  // namespace mirabo::engine
