/*
 * Chooses the content server origin, which is the environment variable when it is set and
 * non-empty and the built-in origin otherwise, and builds addresses by appending a path to it.
 */
#include "content_server.h"

#include <QtGlobal>

namespace mirabo::app {

namespace {
constexpr auto productOrigin = "https://content.mirabo.app";
}

QString contentServerOrigin() {
    const QString fromEnvironment = qEnvironmentVariable("MIRABO_CONTENT_SERVER");
    return fromEnvironment.isEmpty() ? QString::fromLatin1(productOrigin) : fromEnvironment;
}

QUrl contentServerUrl(const QString& path) {
    QString origin = contentServerOrigin();
    while (origin.endsWith(u'/')) {
        origin.chop(1);
    }
    return QUrl(origin + path);
}

}  // namespace mirabo::app
