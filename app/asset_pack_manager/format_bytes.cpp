/*
 * Formats a byte count: 1536 gives 1.5 KB, 3145728 gives 3.0 MB, and zero or below gives "?".
 */
#include "format_bytes.h"

namespace mirabo::app {

QString formatBytes(qint64 count) {
    constexpr qint64 kibibyte = 1024;
    constexpr qint64 mebibyte = 1024 * 1024;
    if (count <= 0) {
        return QStringLiteral("?");
    }
    if (count < mebibyte) {
        return QString::number(double(count) / kibibyte, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(double(count) / mebibyte, 'f', 1) + QStringLiteral(" MB");
}

}  // namespace mirabo::app
