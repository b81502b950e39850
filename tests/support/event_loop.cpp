#include "event_loop.h"

#include <stdexcept>

#include <QThread>

namespace mirabo::testing {
namespace {
// One turn of the loop, including the deletions that deleteLater() asked for: outside
// exec() Qt would otherwise keep them for a loop that never comes.
void turn() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QThread::msleep(1);
}
}  // namespace

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > limit.count()) return false;
    turn();
  }
  return true;
}

void pump(std::chrono::milliseconds duration) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < duration.count()) {
    turn();
  }
}

void runVoidTask(QCoro::Task<> task, std::chrono::milliseconds limit) {
  std::exception_ptr error;
  bool finished = false;
  auto runner = [](QCoro::Task<> t, std::exception_ptr& e, bool& f) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
      e = std::current_exception();
    }
    f = true;
  };
  auto handle = runner(std::move(task), error, finished);
  if (!waitUntil([&] { return finished; }, limit)) throw std::runtime_error("task did not finish in time");
  if (error) std::rethrow_exception(error);
}

}  // namespace mirabo::testing
