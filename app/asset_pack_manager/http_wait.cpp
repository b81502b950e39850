#include "http_wait.h"

#include <QDeadlineTimer>
#include <QNetworkRequest>
#include <QTimer>

#include <coroutine>
#include <memory>

#include <utility>

namespace mirabo::app {

void ReplyDeleter::operator()(QNetworkReply* reply) const {
    if (reply->isRunning()) {
        reply->abort();
    }
    reply->deleteLater();
}

namespace {

struct WaitState {
    std::coroutine_handle<> awaiting;
    bool timedOut = false;
};

// Suspends until the reply's next sign of life (head, data, end) or until `limit` passes, and
// resumes exactly once, from the event loop rather than from inside the reply's own signal.
// (QCoro 0.8's signal awaiter can be resumed twice when a signal fires twice in a row.)
class ReplyWait {
public:
    ReplyWait(QNetworkReply* reply, std::chrono::milliseconds limit) : reply_(reply), limit_(limit) {}
    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting) {
        state_->awaiting = awaiting;
        const auto wake = [state = state_](bool timedOut) {
            if (!state->awaiting) {
                return;
            }
            state->timedOut = timedOut;
            QTimer::singleShot(0, [handle = std::exchange(state->awaiting, {})] { handle.resume(); });
        };
        const auto activity = [wake] { wake(false); };
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, connections_.get(), activity);
        QObject::connect(reply_, &QNetworkReply::readyRead, connections_.get(), activity);
        QObject::connect(reply_, &QNetworkReply::finished, connections_.get(), activity);
        QTimer::singleShot(limit_, connections_.get(), [wake] { wake(true); });
    }

    // True when the reply showed a sign of life, false when the time ran out.
    bool await_resume() const noexcept { return !state_->timedOut; }

private:
    QNetworkReply* reply_;
    std::chrono::milliseconds limit_;
    std::shared_ptr<WaitState> state_ = std::make_shared<WaitState>();
    std::unique_ptr<QObject> connections_ = std::make_unique<QObject>();  // ends connections and timer with the wait
};

}  // namespace

QCoro::Task<bool> waitForReply(QNetworkReply* reply, std::chrono::milliseconds limit, std::function<bool()> ready) {
    const QDeadlineTimer deadline(limit);
    while (!ready()) {
        const auto remaining = deadline.remainingTimeAsDuration();
        if (remaining.count() <= 0) {
            co_return false;
        }
        ReplyWait wait(reply, std::chrono::duration_cast<std::chrono::milliseconds>(remaining) +
                                  std::chrono::milliseconds(1));
        if (!co_await std::move(wait)) {
            co_return ready();
        }
    }
    co_return true;
}

bool hasHead(const QNetworkReply& reply) {
    return reply.isFinished() || reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

int httpStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void throwIfFailed(const QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::NoError) {
        throw HttpError((reply.url().toString() + QStringLiteral(": ") + reply.errorString()).toStdString());
    }
}

QCoro::Task<QByteArray> getWhole(QNetworkAccessManager& client, const QUrl& url, std::chrono::milliseconds limit) {
    ReplyHandle reply(client.get(QNetworkRequest(url)));
    QNetworkReply* const raw = reply.get();
    const auto finished = [raw] { return raw->isFinished(); };
    if (!co_await waitForReply(raw, limit, finished)) {
        throw HttpError((url.toString() + QStringLiteral(": no complete answer in time")).toStdString());
    }
    const int status = httpStatus(*raw);
    if (status < 200 || status > 299) {
        throwIfFailed(*raw);
        throw HttpError((url.toString() + QStringLiteral(": status %1").arg(status)).toStdString());
    }
    throwIfFailed(*raw);
    co_return raw->readAll();
}

}  // namespace mirabo::app
