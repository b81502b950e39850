#pragma once

#include <QString>
#include <QtGlobal>

namespace mirabo::app {

// A byte count as the download progress shows it: "?" for none, else KB below 1 MiB and MB from
// there, with one decimal.
QString formatBytes(qint64 count);

}  // namespace mirabo::app
