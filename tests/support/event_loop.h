// Helpers that let tests run coroutines and wait on the event loop, always with a bound.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <qcoro/qcorotask.h>

namespace mirabo::testing {

using namespace std::chrono_literals;

// Runs the event loop until `done` holds or `limit` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s);

// Runs the event loop for `duration`.
void pump(std::chrono::milliseconds duration);

// Runs `task` on the event loop until it completes (bounded); rethrows its failure.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = 20s) {
  std::optional<T> value;
  std::exception_ptr error;
  bool finished = false;
  auto runner = [](QCoro::Task<T> t, std::optional<T>& v, std::exception_ptr& e, bool& f) -> QCoro::Task<> {
    try {
      v.emplace(co_await std::move(t));
    } catch (...) {
      e = std::current_exception();
    }
    f = true;
  };
  auto handle = runner(std::move(task), value, error, finished);
  if (!waitUntil([&] { return finished; }, limit)) throw std::runtime_error("task did not finish in time");
  if (error) std::rethrow_exception(error);
  return std::move(*value);
}

void runVoidTask(QCoro::Task<> task, std::chrono::milliseconds limit = 20s);

}  // namespace mirabo::testing
