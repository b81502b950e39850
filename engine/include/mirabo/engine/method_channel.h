// Method channels: named calls with one argument, answered through our standard codec.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <mirabo/engine/binary_messenger.h>
#include <mirabo/engine/standard_codec.h>

namespace mirabo::engine {

// The answer to one incoming call. It answers at most once: later answers are ignored, and a
// result dropped without an answer answers "not implemented", so no caller waits forever.
class MethodResult {
 public:
  explicit MethodResult(BinaryReply reply);
  ~MethodResult();
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  void success(const EncodableValue& value = {});
  void error(const std::string& code, const std::optional<std::string>& message = std::nullopt,
             const EncodableValue& details = {});
  void notImplemented();

 private:
  void answer(const MethodReply& reply);
  BinaryReply reply_;
};

using MethodCallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

class MethodChannel {
 public:
  MethodChannel(BinaryMessenger& messenger, std::string name);
  ~MethodChannel();
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;

  const std::string& name() const { return name_; }

  // Undecodable calls are answered with the error "DECODING_ERROR" and never reach the handler.
  void setMethodCallHandler(MethodCallHandler handler);
  // `onReply` runs once with the answer; undecodable reply bytes become the error "DECODING_ERROR".
  void invokeMethod(const std::string& method, const EncodableValue& arguments,
                    std::function<void(const MethodReply&)> onReply = {});

 private:
  BinaryMessenger& messenger_;
  std::string name_;
  bool hasHandler_ = false;
};

}  // namespace mirabo::engine
