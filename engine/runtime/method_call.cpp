/*
 * Turns a channel's callback reply into a coroutine result. invokeMethod waits on a completer that
 * the reply callback completes, and valueOrThrow turns an error reply into PlatformException and a
 * not-implemented reply into MissingPluginException.
 */
#include <mirabo/engine/method_call.h>

#include <mirabo/engine/async.h>

namespace mirabo::engine {

namespace {
std::string describe(const MethodError& e) {
  // Code "E1" with message "bad" gives "PlatformException(E1, bad)"; with no message,
  // "PlatformException(E1)".
  std::string text = "PlatformException(" + e.code;
  if (e.message) text += ", " + *e.message;
  return text + ")";
}
}  // namespace

PlatformException::PlatformException(MethodError error)
    : std::runtime_error(describe(error)), error_(std::move(error)) {}

MissingPluginException::MissingPluginException(const std::string& channel, const std::string& method)
    : std::runtime_error("MissingPluginException(No implementation found for method " + method +
                         " on channel " + channel + ")") {}

EncodableValue valueOrThrow(const std::string& channel, const std::string& method, const MethodReply& reply) {
  if (const auto* value = std::get_if<EncodableValue>(&reply)) return *value;
  if (const auto* error = std::get_if<MethodError>(&reply)) throw PlatformException(*error);
  // Any reply that is neither a value nor an error is the not-implemented case.
  throw MissingPluginException(channel, method);
}

QCoro::Task<EncodableValue> invokeMethod(MethodChannel& channel, std::string method, EncodableValue arguments) {
  Completer<MethodReply> reply;
  // The callback captures a copy of the completer and completes the reply awaited below through
  // it.
  channel.invokeMethod(method, arguments, [reply](const MethodReply& r) mutable { reply.complete(r); });
  const std::string name = channel.name();
  // The channel object may be gone once the reply arrives: only its name is used after this.
  const MethodReply answer = co_await reply.wait();
  co_return valueOrThrow(name, method, answer);
}

}  // namespace mirabo::engine
