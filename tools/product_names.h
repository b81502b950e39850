#pragma once

#include <QCoreApplication>

namespace mirabo::tools {

// The tools answer to the product's organisation and application names, so that their
// application-support folder is the product's own.
inline void useProductNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Mirabo"));
    QCoreApplication::setApplicationName(QStringLiteral("mirabo"));
}

}  // namespace mirabo::tools
