// A running engine with a scripted push-messaging client published, the debug log recorded,
// and the push service started afresh as in a new run of the program.
#pragma once

#include <memory>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <mirabo/engine/binding.h>

#include "content_server_process.h"
#include "log_recorder.h"
#include "notify/push_notification_service.h"
#include "scripted_push_client.h"

namespace mirabo::testing {

// mirabo-content-server on a free loopback port, appending the registrations it receives to
// a file, with the module pointed at it.
class TokenRecordingServer {
 public:
  explicit TokenRecordingServer(const QStringList& arguments = {});
  // The registrations recorded so far, one JSON object each, fields in the order received.
  std::vector<nlohmann::ordered_json> registrations() const;
  ContentServerProcess& process() { return process_; }

 private:
  QTemporaryDir root_;
  QString tokensFile_;
  ContentServerProcess process_;
};

class PushServiceTest : public ::testing::Test {
 protected:
  PushServiceTest();

  // Starts a run whose registrations give up after a short limit and whose device lookup
  // is the platform's own, unless the test changes `environment` first.
  void startRun();
  // Runs initialize() to its end.
  void initialize();
  static void useContentServer(const QString& origin);
  // Publishes `published` as the host's push-messaging client (none when null).
  void publishClient(std::shared_ptr<plugins::PushMessagingClient> published);

  engine::Binding binding{"unused"};
  std::shared_ptr<ScriptedPushClient> client = std::make_shared<ScriptedPushClient>();
  app::PushNotificationService::Environment environment;
  LogRecorder log;
};

}  // namespace mirabo::testing
