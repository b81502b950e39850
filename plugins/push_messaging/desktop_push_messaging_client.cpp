#include "desktop_push_messaging_client.h"

#include <stdexcept>
#include <string>

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

#include <nlohmann/json.hpp>

namespace mirabo::plugins {
namespace {

constexpr auto kConfigFileName = "push_config.json";

[[noreturn]] void invalidConfig(const std::string& reason) {
  throw std::runtime_error("push messaging configuration is invalid: " + reason);
}

QString requiredText(const nlohmann::json& config, const char* member) {
  const auto it = config.find(member);
  if (it == config.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    invalidConfig(std::string("\"") + member + "\" must be a non-empty text");
  }
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

DesktopPushMessagingClient::DesktopPushMessagingClient(QString dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {}

QCoro::Task<> DesktopPushMessagingClient::initializeApp() {
  QFile file(dataDirectory_ + u'/' + QLatin1String(kConfigFileName));
  if (!file.exists()) throw std::runtime_error("push messaging is not configured");
  if (!file.open(QIODevice::ReadOnly)) invalidConfig(file.errorString().toStdString());
  const auto config = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
  if (!config.is_object()) invalidConfig("not a JSON object");
  project_ = Project{requiredText(config, "project_id"), requiredText(config, "sender_id")};
  co_return;
}

// No push transport reaches this machine, so none of the listeners is ever called.
void DesktopPushMessagingClient::onBackgroundMessage(BackgroundMessageHandler) {}
void DesktopPushMessagingClient::onMessage(RemoteMessageListener) {}
void DesktopPushMessagingClient::onMessageOpenedApp(RemoteMessageListener) {}
// The token is derived from what does not change while the program runs.
void DesktopPushMessagingClient::onTokenRefresh(TokenListener) {}

// A desktop shows no system notifications for this client: there is nothing to permit or present.
QCoro::Task<> DesktopPushMessagingClient::requestPermission() { co_return; }
QCoro::Task<> DesktopPushMessagingClient::setForegroundNotificationPresentationOptions(bool, bool, bool) {
  co_return;
}

QCoro::Task<std::optional<RemoteMessage>> DesktopPushMessagingClient::getInitialMessage() {
  co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DesktopPushMessagingClient::getToken() {
  if (!project_) throw std::runtime_error("push messaging is not initialised");
  const QByteArray machine = QSysInfo::machineUniqueId();
  // Without an identity of the machine there is no token that would stay the same.
  if (machine.isEmpty()) co_return std::nullopt;
  const QByteArray digest = QCryptographicHash::hash(project_->projectId.toUtf8() + '\n' + machine,
                                                     QCryptographicHash::Sha256);
  co_return project_->senderId + u':' +
      QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace mirabo::plugins
