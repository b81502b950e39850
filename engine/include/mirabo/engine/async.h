// Small pieces for asynchronous work on the GUI thread's event loop.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <qcoro/qcorotask.h>

namespace mirabo::engine {

// Writes a failure that escaped a task nobody waits for to the debug log.
void reportUnhandledAsyncError(std::exception_ptr error);

// Lets `task` run without waiting for it; a failure that escapes it is logged.
template <typename T>
void unawaited(QCoro::Task<T> task) {
  [](QCoro::Task<T> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
      reportUnhandledAsyncError(std::current_exception());
    }
  }(std::move(task));
}

// A value that arrives later, awaited by any number of coroutines. Waiters are resumed
// from the event loop, never inside complete(), so completing it from the middle of other
// work (a pop, a reply) cannot re-enter that work.
template <typename T>
class Completer {
  struct State {
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
  };

 public:
  Completer() : state_(std::make_shared<State>()) {}

  bool isCompleted() const { return state_->value.has_value() || state_->error; }

  void complete(T value) {
    if (isCompleted()) return;
    state_->value = std::move(value);
    wakeAll();
  }

  void fail(std::exception_ptr error) {
    if (isCompleted()) return;
    state_->error = error;
    wakeAll();
  }

  QCoro::Task<T> wait() const {
    auto state = state_;
    co_await Awaiter{state.get()};
    if (state->error) std::rethrow_exception(state->error);
    co_return *state->value;
  }

 private:
  // Holds a plain pointer: g++ 12 may destroy a co_await operand twice, which must be harmless.
  struct Awaiter {
    State* state;
    bool await_ready() const noexcept { return state->value.has_value() || state->error; }
    void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
    void await_resume() const noexcept {}
  };

  void wakeAll() {
    auto waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (auto h : waiters) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace mirabo::engine
