// What the token registration says about this machine.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace mirabo::app {

struct DeviceRegistrationInfo {
  QString deviceName;
  QString platform;
};

// This machine's fully qualified name and its platform ("windows" or "linux"), from the
// platform itself. The name is empty when Windows does not give one; on Linux it is the host
// name when the local resolver knows no canonical name for it.
QCoro::Task<DeviceRegistrationInfo> lookUpDeviceRegistrationInfo();

}  // namespace mirabo::app
