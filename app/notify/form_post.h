// A form POST to the content server, bounded in time.
#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace mirabo::app {

using FormFields = std::vector<std::pair<QString, QString>>;
using RequestHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

struct HttpAnswer {
  int status = 0;
  QByteArray body;
};

// Sends `fields`, in this order, as a UTF-8 URL-encoded form with the extra `headers`, and
// waits at most `limit` for the whole answer, whatever its status. Throws HttpError when no
// complete answer arrives: no connection, a transfer broken off, or the limit reached.
QCoro::Task<HttpAnswer> postForm(QUrl url, FormFields fields, RequestHeaders headers, std::chrono::milliseconds limit);

}  // namespace mirabo::app
