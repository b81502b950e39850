#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace mirabo::app {

namespace worker_detail {

template <typename Result>
struct Outcome {
    std::optional<Result> value;
    std::exception_ptr failure;
};

template <>
struct Outcome<void> {
    std::exception_ptr failure;
};

template <typename Result>
QCoro::Task<Result> settle(QFuture<Outcome<Result>> future) {
    Outcome<Result> outcome = co_await future;
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(*outcome.value);
    }
}

}  // namespace worker_detail

// Runs `work` on a worker thread and resumes the awaiting coroutine on its own thread with the
// result. An exception thrown by `work` is re-thrown here as it was, not wrapped by Qt.
// (A plain function: the work object is moved straight into the worker's call, never kept in a
// coroutine frame.)
//
// GCC 12 destroys a capturing lambda twice when it is a temporary inside a co_await expression:
// name the lambda first, then `co_await onWorker(name)`.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work>> onWorker(Work work, QThreadPool* pool = QThreadPool::globalInstance()) {
    using Result = std::invoke_result_t<Work>;
    return worker_detail::settle<Result>(QtConcurrent::run(pool, [work = std::move(work)]() {
        worker_detail::Outcome<Result> outcome;
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                outcome.value.emplace(work());
            }
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    }));
}

}  // namespace mirabo::app
