#include "device_registration_info.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <netdb.h>
#include <sys/socket.h>

#include <memory>

#include <QHostInfo>

#include "worker.h"
#endif

namespace mirabo::app {
namespace {

#ifdef _WIN32
QString computerName() {
  DWORD size = 0;
  GetComputerNameExW(ComputerNameDnsFullyQualified, nullptr, &size);
  std::wstring name(size, L'\0');
  if (size == 0 || !GetComputerNameExW(ComputerNameDnsFullyQualified, name.data(), &size)) return {};
  name.resize(size);
  return QString::fromStdWString(name);
}
#else
// The canonical name that the local resolver gives for the host name, as `hostname -f` does.
QString fullyQualifiedHostName() {
  const QString hostName = QHostInfo::localHostName();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  if (getaddrinfo(hostName.toUtf8().constData(), nullptr, &hints, &found) != 0) return hostName;
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
  return found->ai_canonname != nullptr ? QString::fromUtf8(found->ai_canonname) : hostName;
}
#endif

}  // namespace

QCoro::Task<DeviceRegistrationInfo> lookUpDeviceRegistrationInfo() {
#ifdef _WIN32
  co_return DeviceRegistrationInfo{computerName(), QStringLiteral("windows")};
#else
  // The resolver may take its time: keep it off the GUI thread.
  const auto lookUp = [] { return DeviceRegistrationInfo{fullyQualifiedHostName(), QStringLiteral("linux")}; };
  co_return co_await onWorker(lookUp);
#endif
}

}  // namespace mirabo::app
