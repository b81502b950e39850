// A test double of the push-messaging client: no push service can exist here, so the test
// scripts what the client answers and plays the messages and token changes it would deliver.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <mirabo/plugins/push_messaging.h>

namespace mirabo::testing {

class ScriptedPushClient : public plugins::PushMessagingClient {
 public:
  // Scripted answers; a set failure text makes that operation fail with it.
  std::optional<QString> token = QStringLiteral("token-1");
  std::optional<plugins::RemoteMessage> initialMessage;
  std::optional<std::string> initializeFailure;
  std::optional<std::string> tokenFailure;

  // What the client was asked, in order.
  std::vector<std::string> calls;
  plugins::BackgroundMessageHandler backgroundHandler = nullptr;

  QCoro::Task<> initializeApp() override {
    calls.emplace_back("initializeApp");
    if (initializeFailure) throw std::runtime_error(*initializeFailure);
    co_return;
  }
  void onBackgroundMessage(plugins::BackgroundMessageHandler handler) override {
    calls.emplace_back("onBackgroundMessage");
    backgroundHandler = handler;
  }
  QCoro::Task<> requestPermission() override {
    calls.emplace_back("requestPermission");
    co_return;
  }
  QCoro::Task<> setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) override {
    calls.push_back(std::string("setForegroundNotificationPresentationOptions ") + (alert ? "alert " : "") +
                    (badge ? "badge " : "") + (sound ? "sound" : ""));
    co_return;
  }
  void onMessage(plugins::RemoteMessageListener listener) override {
    calls.emplace_back("onMessage");
    messageListeners.push_back(std::move(listener));
  }
  void onMessageOpenedApp(plugins::RemoteMessageListener listener) override {
    calls.emplace_back("onMessageOpenedApp");
    openedListeners.push_back(std::move(listener));
  }
  QCoro::Task<std::optional<plugins::RemoteMessage>> getInitialMessage() override {
    calls.emplace_back("getInitialMessage");
    co_return initialMessage;
  }
  QCoro::Task<std::optional<QString>> getToken() override {
    calls.emplace_back("getToken");
    if (tokenFailure) throw std::runtime_error(*tokenFailure);
    co_return token;
  }
  void onTokenRefresh(plugins::TokenListener listener) override {
    calls.emplace_back("onTokenRefresh");
    tokenListeners.push_back(std::move(listener));
  }

  // Deliveries, as the service behind the client would make them.
  void deliverInForeground(const plugins::RemoteMessage& message) {
    for (const auto& listener : messageListeners) listener(message);
  }
  void deliverOpened(const plugins::RemoteMessage& message) {
    for (const auto& listener : openedListeners) listener(message);
  }
  void refreshToken(const QString& fresh) {
    for (const auto& listener : tokenListeners) listener(fresh);
  }

  std::vector<plugins::RemoteMessageListener> messageListeners;
  std::vector<plugins::RemoteMessageListener> openedListeners;
  std::vector<plugins::TokenListener> tokenListeners;
};

}  // namespace mirabo::testing
