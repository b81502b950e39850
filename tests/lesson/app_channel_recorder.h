// A test double of the host's side of the app channel "mirabo/app": records each call and
// answers it the way the test chose for its method (not implemented by default), or holds
// the answer back until the test releases it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <mirabo/engine/method_channel.h>

namespace mirabo::testing {

class AppChannelRecorder {
 public:
  enum class Answer { success, error, notImplemented, hold };

  struct Call {
    std::string method;
    engine::EncodableValue argument;
    friend bool operator==(const Call&, const Call&) = default;
  };

  explicit AppChannelRecorder(engine::BinaryMessenger& messenger);

  std::map<std::string, Answer> answers;
  std::vector<Call> calls;
  // Answers every held call with success.
  void releaseHeld();

 private:
  engine::MethodChannel channel_;
  std::vector<std::unique_ptr<engine::MethodResult>> held_;
};

}  // namespace mirabo::testing
