// A test double of the platform side of the engine's platform channel: records every
// request with the time it arrived, and answers like a desktop (success, no effect).
#pragma once

#include <set>

#include <QElapsedTimer>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_channel.h>
#include <mirabo/engine/system_chrome.h>

namespace mirabo::testing {

struct PlatformRequest {
  std::string method;
  engine::EncodableValue arguments;
  qint64 atMs;
};

class PlatformRecorder {
 public:
  explicit PlatformRecorder(engine::BinaryMessenger& messenger) : channel_(messenger, engine::kPlatformChannelName) {
    clock_.start();
    channel_.setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> r) {
      requests.push_back({call.method, call.arguments, clock_.elapsed()});
      if (unanswered.count(call.method) != 0) {
        held_.push_back(std::move(r));
      } else {
        r->success();
      }
    });
  }

  std::vector<PlatformRequest> named(const std::string& method) const {
    std::vector<PlatformRequest> out;
    for (const auto& r : requests)
      if (r.method == method) out.push_back(r);
    return out;
  }

  // Answers what was held back, and stops holding.
  void answerHeld() {
    unanswered.clear();
    for (auto& r : held_) r->success();
    held_.clear();
  }

  std::vector<PlatformRequest> requests;
  // Methods whose requests are recorded but not answered while the recorder lives.
  std::set<std::string> unanswered;

 private:
  std::vector<std::unique_ptr<engine::MethodResult>> held_;
  engine::MethodChannel channel_;
  QElapsedTimer clock_;
};

}  // namespace mirabo::testing
