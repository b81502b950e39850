#pragma once

#include <QString>
#include <QUrl>

namespace mirabo::app {

// The origin of the content server: the product's own HTTPS origin, or the value of the
// environment variable MIRABO_CONTENT_SERVER (such as "http://127.0.0.1:8787") during
// development and tests.
QString contentServerOrigin();

// An address on the content server; `path` starts with "/".
QUrl contentServerUrl(const QString& path);

}  // namespace mirabo::app
