#include "form_post.h"

#include <QByteArrayList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <qcoro/qcoronetworkreply.h>

#include "http_wait.h"

namespace mirabo::app {
namespace {

QByteArray encodeForm(const FormFields& fields) {
  QByteArrayList pairs;
  for (const auto& [name, value] : fields) {
    pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
  }
  return pairs.join('&');
}

// Errors of the connection itself, as opposed to an answer that came with an error status.
bool isTransportError(QNetworkReply::NetworkError error) {
  return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

}  // namespace

QCoro::Task<HttpAnswer> postForm(QUrl url, FormFields fields, RequestHeaders headers, std::chrono::milliseconds limit) {
  QNetworkAccessManager client;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  // Aborted when this frame ends, which ends a stalled exchange at the limit.
  const ReplyHandle reply(client.post(request, encodeForm(fields)));
  QNetworkReply* const raw = reply.get();
  // A named wrapper: g++ 12 may destroy a temporary inside a co_await operand twice.
  auto watched = qCoro(raw);
  if (!co_await watched.waitForFinished(limit)) {
    throw HttpError(QStringLiteral("%1: no complete answer within %2 ms").arg(url.toString()).arg(limit.count()).toStdString());
  }
  const int status = httpStatus(*raw);
  if (status == 0 || isTransportError(raw->error())) throwIfFailed(*raw);
  co_return HttpAnswer{status, raw->readAll()};
}

}  // namespace mirabo::app
