/*
 * Tests the desktop push-messaging client against data directories built in temporary folders.
 * With no configuration, start-up fails with a fixed message and a token request throws. An
 * invalid configuration names the bad field, and a valid one gives a token that starts with the
 * sender id. That token is the same for the same project and differs between projects. The
 * DesktopStartupTest cases reuse the push-service fixture to publish this client into the binding.
 * They then drive the push service or the whole app start-up, checking the recorded registration,
 * the log lines, and that start-up still reaches the splash page when setup fails.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_main.h"
#include "desktop_push_messaging_client.h"
#include "event_loop.h"
#include "push_service_fixture.h"
#include "shell/splash_page.h"

namespace mirabo::testing {
namespace {

using plugins::DesktopPushMessagingClient;

// A data directory as the host has it, with the messaging configuration when given.
class DataDirectory {
 public:
  // The "app_assets" folder is always made, but the configuration file is written only for a
  // non-null pushConfig. A default-constructed DataDirectory therefore stands for a host with no
  // messaging configuration, while a non-null but empty array would still write an empty file.
  explicit DataDirectory(const QByteArray& pushConfig = {}) {
    QDir(dir_.path()).mkpath(QStringLiteral("app_assets"));
    if (pushConfig.isNull()) return;
    QFile config(path() + QStringLiteral("/push_config.json"));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(pushConfig);
  }
  QString path() const { return dir_.path(); }

 private:
  // QTemporaryDir deletes the folder and everything in it when destroyed, so each test's data
  // directory goes away with the DataDirectory.
  QTemporaryDir dir_;
};

// Turns the outcome of initializeApp into a comparable string: the exception's what() on failure,
// or an empty string on success. Tests therefore compare against "" to assert a clean start. Only
// exceptions derived from std::exception are caught.
std::string initializeFailure(DesktopPushMessagingClient& client) {
  try {
    runVoidTask(client.initializeApp());
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Exceptions thrown by the getToken task are not caught here, so a failing token request surfaces
// to the caller, as EXPECT_THROW below relies on.
std::optional<QString> token(DesktopPushMessagingClient& client) { return runTask(client.getToken()); }

TEST(DesktopPushClient, WithoutAConfigurationItCannotStart) {
  DataDirectory data;
  DesktopPushMessagingClient client(data.path());
  EXPECT_EQ(initializeFailure(client), "push messaging is not configured");
  // Even after the failed start, getToken throws std::runtime_error rather than giving an empty
  // optional.
  EXPECT_THROW(token(client), std::runtime_error);
}

TEST(DesktopPushClient, AnInvalidConfigurationSaysWhatIsWrong) {
  // The second case shows that sender_id is required even when project_id is valid. The third
  // shows that an empty project_id is rejected even with sender_id present. Each message is
  // checked whole, prefix included.
  const std::vector<std::pair<QByteArray, std::string>> cases{
      {"not json", "push messaging configuration is invalid: not a JSON object"},
      {R"({"project_id": "mirabo-dev"})", R"(push messaging configuration is invalid: "sender_id" must be a non-empty text)"},
      {R"({"project_id": "", "sender_id": "42"})",
       R"(push messaging configuration is invalid: "project_id" must be a non-empty text)"},
  };
  for (const auto& [config, failure] : cases) {
    // Labels any failure inside this iteration with the configuration text that caused it.
    SCOPED_TRACE(config.toStdString());
    DataDirectory data(config);
    DesktopPushMessagingClient client(data.path());
    EXPECT_EQ(initializeFailure(client), failure);
  }
}

TEST(DesktopPushClient, GivesOneTokenPerMachineAndProject) {
  DataDirectory dev(R"({"project_id": "mirabo-dev", "sender_id": "1234"})");
  DataDirectory other(R"({"project_id": "mirabo-other", "sender_id": "1234"})");
  DesktopPushMessagingClient first(dev.path());
  // first and again read the same directory, so they are two client objects for the same project.
  // another differs only in project_id, sharing sender_id "1234".
  DesktopPushMessagingClient again(dev.path());
  DesktopPushMessagingClient another(other.path());
  // ASSERT stops the test at the first client that fails to start, since the token checks below
  // need all three running.
  for (auto* client : {&first, &again, &another}) ASSERT_EQ(initializeFailure(*client), "");

  const auto token = testing::token(first);
  ASSERT_TRUE(token.has_value());
  // The token begins with the sender id and a colon, here "1234:", and is longer than 40
  // characters.
  EXPECT_TRUE(token->startsWith("1234:"));
  EXPECT_GT(token->size(), 40);
  // A separate client for the same project yields the same token, while a different project_id
  // with the same sender id yields another.
  EXPECT_EQ(testing::token(again), token);
  EXPECT_NE(testing::token(another), token);
  // This client reports no launch message.
  EXPECT_FALSE(runTask(first.getInitialMessage()).has_value());
}

using DesktopStartupTest = PushServiceTest;

TEST_F(DesktopStartupTest, AConfiguredDesktopClientRegistersItsToken) {
  DataDirectory data(R"({"project_id": "mirabo-dev", "sender_id": "1234"})");
  // Publishing here replaces the scripted client that the fixture published in its constructor.
  publishClient(std::make_shared<DesktopPushMessagingClient>(data.path()));
  // Constructing the recording server also sets MIRABO_CONTENT_SERVER to its origin, before the
  // run is started.
  TokenRecordingServer server;
  startRun();

  initialize();

  const auto registrations = server.registrations();
  ASSERT_EQ(registrations.size(), 1u);
  const auto& registration = registrations[0];
  const QString token = QString::fromStdString(registration["fcm_token"].get<std::string>());
  EXPECT_TRUE(token.startsWith("1234:"));
  // The only log line is the token as logged, and it equals what reached the server.
  EXPECT_EQ(log.lines(), QStringList{"FCM token: " + token});
  // The phone number is "device_" followed by the token's letters and digits, so the colon after
  // "1234" is dropped and it begins "device_1234".
  EXPECT_TRUE(registration["phone_no"].get<std::string>().starts_with("device_1234"));
}

// Runs the whole app::appMain, not just the push service, to show that a setup failure is only
// logged.
TEST_F(DesktopStartupTest, AnUnconfiguredDesktopClientLetsStartUpReachTheSplashPage) {
  DataDirectory data;
  publishClient(std::make_shared<DesktopPushMessagingClient>(data.path()));
  startRun();

  runVoidTask(app::appMain());

  EXPECT_EQ(log.startingWith("Firebase"), QStringList{"Firebase notification setup failed: push messaging is not configured"});
  ASSERT_TRUE(binding.hasApp());
  // The test takes the page returned by home() into a unique_ptr, so it is deleted when the test
  // ends.
  std::unique_ptr<engine::Page> first(binding.app()->home());
  EXPECT_NE(dynamic_cast<app::MiraboSplashPage*>(first.get()), nullptr);
}

TEST_F(DesktopStartupTest, WithoutAnyClientStartUpGoesOn) {
  // Publishing null leaves no client registered, which the service reports with its own message
  // while start-up still builds the app.
  publishClient(nullptr);
  startRun();

  runVoidTask(app::appMain());

  EXPECT_EQ(log.startingWith("Firebase"), QStringList{"Firebase notification setup failed: no push-messaging client is registered"});
  EXPECT_TRUE(binding.hasApp());
}

}  // namespace
}  // namespace mirabo::testing
