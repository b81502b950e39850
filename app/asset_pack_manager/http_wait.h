#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace mirabo::app {

// A failed HTTP exchange: no connection, a broken transfer or a time limit passed.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns a reply: a reply still running when its owner lets go is aborted.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const;
};
using ReplyHandle = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Waits until `ready()` holds; false when `limit` passes first.
QCoro::Task<bool> waitForReply(QNetworkReply* reply, std::chrono::milliseconds limit, std::function<bool()> ready);

// True once the status line and headers have arrived (or the reply ended).
bool hasHead(const QNetworkReply& reply);

// The HTTP status, or 0 when there is none.
int httpStatus(const QNetworkReply& reply);

// Throws HttpError naming the address when the reply ended with a transfer error.
void throwIfFailed(const QNetworkReply& reply);

// GET `url` and the whole body within `limit`. Throws HttpError for a failed exchange, a time-out
// or a status outside 200 to 299.
QCoro::Task<QByteArray> getWhole(QNetworkAccessManager& client, const QUrl& url, std::chrono::milliseconds limit);

}  // namespace mirabo::app
