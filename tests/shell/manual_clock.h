// A test double of the shell's clock: waits end only when the test moves time forward.
#pragma once

#include <chrono>
#include <vector>

#include <mirabo/engine/async.h>

#include "shell/shell_services.h"

namespace mirabo::testing {

class ManualClock {
 public:
  app::ShellServices::Delay delay() {
    return [this](std::chrono::milliseconds duration) { return wait(duration); };
  }

  // Moves time forward; waits that are due end (their waiters resume on the event loop).
  void advance(std::chrono::milliseconds step) {
    now_ += step;
    for (auto& wait : pending_)
      if (wait.due <= now_) wait.done.complete(true);
    std::erase_if(pending_, [](const Pending& wait) { return wait.done.isCompleted(); });
  }

  // Ends every wait, so no waiter is left behind.
  void finishAll() { advance(std::chrono::hours(24 * 365)); }

  // Waits not yet due.
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  QCoro::Task<> wait(std::chrono::milliseconds duration) {
    engine::Completer<bool> done;
    pending_.push_back({now_ + duration, done});
    co_await done.wait();
  }

  struct Pending {
    std::chrono::milliseconds due;
    engine::Completer<bool> done;
  };
  std::chrono::milliseconds now_{0};
  std::vector<Pending> pending_;
};

}  // namespace mirabo::testing
