#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Runs the event loop until `task` ends and returns its result or re-throws its failure.
// (QCoro::waitFor alone never returns when the task fails.)
namespace finish_detail {

template <typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr& failure) {
    try {
        co_return co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> captureVoid(QCoro::Task<void> task, std::exception_ptr& failure) {
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    co_return true;
}

}  // namespace finish_detail

template <typename T>
T finish(QCoro::Task<T>&& task) {
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(finish_detail::captureVoid(std::move(task), failure));
        if (failure) {
            std::rethrow_exception(failure);
        }
    } else {
        std::optional<T> result = QCoro::waitFor(finish_detail::capture(std::move(task), failure));
        if (failure) {
            std::rethrow_exception(failure);
        }
        return std::move(*result);
    }
}
