// Awaitable method calls for the application module: a reply becomes a value or an exception.
#pragma once

#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include <mirabo/engine/method_channel.h>

namespace mirabo::engine {

// The other side answered with an error.
class PlatformException : public std::runtime_error {
 public:
  explicit PlatformException(MethodError error);
  const MethodError& error() const { return error_; }

 private:
  MethodError error_;
};

// Nobody on the other side handles the method (or the channel).
class MissingPluginException : public std::runtime_error {
 public:
  MissingPluginException(const std::string& channel, const std::string& method);
};

// Calls `method` and completes with the success value; raises PlatformException or
// MissingPluginException otherwise.
QCoro::Task<EncodableValue> invokeMethod(MethodChannel& channel, std::string method,
                                         EncodableValue arguments = {});

// The same as a plain completion, for callers that hold a reply already.
EncodableValue valueOrThrow(const std::string& channel, const std::string& method, const MethodReply& reply);

}  // namespace mirabo::engine
