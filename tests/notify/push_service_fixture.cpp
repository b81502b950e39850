/*
 * TokenRecordingServer starts the content server process with a tokens file in its own temporary
 * folder, points MIRABO_CONTENT_SERVER at it, and reads the file back as one JSON object per
 * non-empty line. PushServiceTest publishes its scripted client, sets a 300 ms registration limit,
 * and wraps the service's startNewRun and initialize.
 */
#include "push_service_fixture.h"

#include <QFile>

#include "event_loop.h"

namespace mirabo::testing {

using namespace std::chrono_literals;

// root_ is declared before tokensFile_ and process_, so the temporary folder exists when their
// initializers take paths from it.
TokenRecordingServer::TokenRecordingServer(const QStringList& arguments)
    : tokensFile_(root_.filePath(QStringLiteral("tokens.jsonl"))),
      process_(root_.path(), QStringList{QStringLiteral("--tokens"), tokensFile_} + arguments) {
  EXPECT_TRUE(process_.isListening());
  qputenv("MIRABO_CONTENT_SERVER", process_.origin().toUtf8());
}

std::vector<nlohmann::ordered_json> TokenRecordingServer::registrations() const {
  std::vector<nlohmann::ordered_json> lines;
  QFile tokens(tokensFile_);
  if (!tokens.open(QIODevice::ReadOnly)) return lines;
  // Blank lines, including the one after the final newline, are skipped so each entry is one
  // parsed registration.
  for (const QByteArray& line : tokens.readAll().split('\n')) {
    if (!line.isEmpty()) lines.push_back(nlohmann::ordered_json::parse(line.toStdString()));
  }
  return lines;
}

PushServiceTest::PushServiceTest() {
  publishClient(client);
  environment.registrationLimit = 300ms;
}

void PushServiceTest::publishClient(std::shared_ptr<plugins::PushMessagingClient> published) {
  binding.publish(plugins::kPushMessagingService, std::move(published));
}

void PushServiceTest::startRun() { app::PushNotificationService::startNewRun(environment); }

void PushServiceTest::initialize() { runVoidTask(app::PushNotificationService::initialize()); }

void PushServiceTest::useContentServer(const QString& origin) {
  qputenv("MIRABO_CONTENT_SERVER", origin.toUtf8());
}

}  // namespace mirabo::testing
