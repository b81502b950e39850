#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace mirabo::app {

// Lives on the awaiting thread; a worker announces its end through it with a queued call, which
// can only be delivered once the awaiting coroutine has suspended.
class WorkerDone : public QObject {
    Q_OBJECT
signals:
    void finished();
};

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
QCoro::Task<Result> settle(std::shared_ptr<Outcome<Result>> outcome, std::unique_ptr<WorkerDone> done) {
    co_await qCoro(done.get(), &WorkerDone::finished);
    if (outcome->failure) {
        std::rethrow_exception(outcome->failure);
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(*outcome->value);
    }
}

}  // namespace worker_detail

// Runs `work` on a worker thread of `pool` and resumes the awaiting coroutine on its own thread
// with the result. An exception thrown by `work` is re-thrown here as it was.
// (A plain function: the work object is moved straight into the worker's call, never kept in a
// coroutine frame.)
//
// GCC 12 destroys a capturing lambda twice when it is a temporary inside a co_await expression:
// name the lambda first, then `co_await onWorker(name)`.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work>> onWorker(Work work, QThreadPool* pool = QThreadPool::globalInstance()) {
    using Result = std::invoke_result_t<Work>;
    auto outcome = std::make_shared<worker_detail::Outcome<Result>>();
    auto done = std::make_unique<WorkerDone>();
    // The future isn't watched: a watcher attached while the work ends can miss that end.
    static_cast<void>(QtConcurrent::run(pool, [work = std::move(work), outcome, target = done.get()]() {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                outcome->value.emplace(work());
            }
        } catch (...) {
            outcome->failure = std::current_exception();
        }
        QMetaObject::invokeMethod(target, &WorkerDone::finished, Qt::QueuedConnection);
    }));
    return worker_detail::settle<Result>(std::move(outcome), std::move(done));
}

}  // namespace mirabo::app
