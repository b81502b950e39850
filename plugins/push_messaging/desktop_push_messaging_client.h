// The push-messaging client of a desktop machine. No push transport reaches a desktop
// here, so it delivers no messages; what it gives is a messaging token that stays the
// same for one machine and one messaging project, which is all the token registration
// needs.
//
// The project comes from "push_config.json" in the data directory:
//   {"project_id": "...", "sender_id": "..."}
#pragma once

#include <optional>

#include <QString>

#include <mirabo/plugins/push_messaging.h>

namespace mirabo::plugins {

class DesktopPushMessagingClient : public PushMessagingClient {
 public:
  explicit DesktopPushMessagingClient(QString dataDirectory);

  QCoro::Task<> initializeApp() override;
  void onBackgroundMessage(BackgroundMessageHandler handler) override;
  QCoro::Task<> requestPermission() override;
  QCoro::Task<> setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) override;
  void onMessage(RemoteMessageListener listener) override;
  void onMessageOpenedApp(RemoteMessageListener listener) override;
  QCoro::Task<std::optional<RemoteMessage>> getInitialMessage() override;
  QCoro::Task<std::optional<QString>> getToken() override;
  void onTokenRefresh(TokenListener listener) override;

 private:
  struct Project {
    QString projectId;
    QString senderId;
  };

  QString dataDirectory_;
  std::optional<Project> project_;
};

}  // namespace mirabo::plugins
