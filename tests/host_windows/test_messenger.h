// The test engine's messenger: channels within the one process, delivered through the main
// thread's message queue as the real engine delivers them, never inside send().
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <string>

#include <mirabo/engine/binary_messenger.h>

namespace mirabo::host::testing {

class TestMessenger : public engine::BinaryMessenger {
 public:
  // `queueWindow` receives `runMessage` whenever deliveries are waiting.
  TestMessenger(HWND queueWindow, UINT runMessage);

  void send(const std::string& channel, engine::ByteArray message, engine::BinaryReply onReply) override;
  void setMessageHandler(const std::string& channel, engine::BinaryMessageHandler handler) override;

  // Delivers everything sent so far.
  void deliverPending();

 private:
  HWND queueWindow_;
  UINT runMessage_;
  std::map<std::string, engine::BinaryMessageHandler> handlers_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace mirabo::host::testing
