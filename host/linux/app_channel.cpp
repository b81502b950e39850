#include "app_channel.h"

namespace mirabo::host {

std::unique_ptr<engine::MethodChannel> createAppChannel(engine::BinaryMessenger& messenger) {
  auto channel = std::make_unique<engine::MethodChannel>(messenger, kAppChannelName);
  // The Linux host offers no method of its own yet: every call is answered not implemented,
  // which the module treats as "the host does not take this request".
  channel->setMethodCallHandler(
      [](const engine::MethodCall&, std::unique_ptr<engine::MethodResult> result) { result->notImplemented(); });
  return channel;
}

}  // namespace mirabo::host
