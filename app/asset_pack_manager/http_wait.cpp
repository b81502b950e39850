#include "http_wait.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QNetworkRequest>

#include <utility>

namespace mirabo::app {

void ReplyDeleter::operator()(QNetworkReply* reply) const {
    if (reply->isRunning()) {
        reply->abort();
    }
    reply->deleteLater();
}

ReplyActivity::ReplyActivity(QNetworkReply* reply) {
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyActivity::changed);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyActivity::changed);
    connect(reply, &QNetworkReply::finished, this, &ReplyActivity::changed);
}

QCoro::Task<bool> waitForReply(QNetworkReply* reply, std::chrono::milliseconds limit, std::function<bool()> ready) {
    ReplyActivity activity(reply);
    const QDeadlineTimer deadline(limit);
    while (!ready()) {
        const auto remaining = deadline.remainingTimeAsDuration();
        if (remaining.count() <= 0) {
            co_return false;
        }
        const auto woken = co_await qCoro(&activity, &ReplyActivity::changed,
                                          std::chrono::duration_cast<std::chrono::milliseconds>(remaining) +
                                              std::chrono::milliseconds(1));
        if (!woken && !ready()) {
            co_return false;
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
