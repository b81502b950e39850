/*
 * Tests the push notification service using the scripted client with either an in-process HTTP
 * double or the content server process. It covers the form post that registers a token and what is
 * logged for each answer status. It also covers refused connections and stalls, the order of
 * client calls, and retry after a failed start. The remaining cases check fallback device names
 * and the logging of foreground, opened, initial and background messages and of refreshed tokens.
 * Tests call startRun before initialize and read outcomes from the recorded log lines and the
 * requests the server saw.
 */
#include <QHostInfo>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "event_loop.h"
#include "push_service_fixture.h"
#include "scripted_http_server.h"

namespace mirabo::testing {
namespace {

using namespace std::chrono_literals;
using app::DeviceRegistrationInfo;
using plugins::RemoteMessage;

constexpr auto kTokenPath = "/resource/mirabo/api/save_fcm_token.php";

// The form fields of a body, in the order sent.
std::vector<std::pair<QString, QString>> formFields(const std::string& body) {
  // Splits on '&', then each pair at its first '=', percent-decoding name and value. For example,
  // "fcm_token=a%3Ab&user_name=" gives ("fcm_token", "a:b") and ("user_name", "").
  std::vector<std::pair<QString, QString>> fields;
  for (const QByteArray& pair : QByteArray::fromStdString(body).split('&')) {
    const auto equals = pair.indexOf('=');
    fields.emplace_back(QUrl::fromPercentEncoding(pair.left(equals)), QUrl::fromPercentEncoding(pair.mid(equals + 1)));
  }
  return fields;
}

// What `hostname -f` says, or the plain host name when it can't resolve one.
QString fullyQualifiedHostName() {
  // Waits up to 10 seconds. A timeout, a failed start or a non-zero exit falls back to
  // QHostInfo::localHostName, and trimming drops the trailing newline.
  QProcess hostname;
  hostname.start(QStringLiteral("hostname"), {QStringLiteral("-f")});
  if (hostname.waitForFinished(10000) && hostname.exitCode() == 0) {
    return QString::fromLocal8Bit(hostname.readAllStandardOutput()).trimmed();
  }
  return QHostInfo::localHostName();
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
  // ordered_json keeps keys in insertion order, so this list lets a test check the order in which
  // fields were received.
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The token carries leading spaces and a trailing space and newline, which are removed before
// sending.
TEST_F(PushServiceTest, RegistersTheTrimmedTokenWithThisMachinesNameAsAFormPost) {
  ScriptedHttpServer server;
  server.answer(200, R"({"status":"success"})");
  useContentServer(server.origin());
  client->token = QStringLiteral("  abc:DEF-ghi_123 \n");
  startRun();

  initialize();

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, kTokenPath);
  EXPECT_EQ(requests[0].accept, "application/json");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded; charset=utf-8");
  // The phone number is "device_" plus the letters and digits of the trimmed token. For
  // "abc:DEF-ghi_123", the ':', '-' and '_' are dropped, giving "device_abcDEFghi123".
  const std::vector<std::pair<QString, QString>> expected{{"fcm_token", "abc:DEF-ghi_123"},
                                                          {"device_name", fullyQualifiedHostName()},
                                                          {"platform", "linux"},
                                                          {"phone_no", "device_abcDEFghi123"},
                                                          {"user_name", ""}};
  EXPECT_EQ(formFields(requests[0].body), expected);
  // The log line shows the token as the client gave it, before trimming.
  EXPECT_EQ(log.lines(), QStringList{"FCM token:   abc:DEF-ghi_123 \n"});
}

TEST_F(PushServiceTest, TheDevelopmentServerRecordsEachRegistrationWithItsFieldsInOrder) {
  TokenRecordingServer server;
  // A test double of the platform's lookup, for a name this machine cannot be given.
  environment.lookUpDevice = []() -> QCoro::Task<DeviceRegistrationInfo> {
    co_return DeviceRegistrationInfo{QStringLiteral("ကျော်ကျော် PC.example"), QStringLiteral("linux")};
  };
  struct Case {
    QString token;
    std::string sent;
    std::string phoneNo;
  };
  // In the second case the tab and spaces are trimmed and all 15 letters and digits are kept. The
  // third has no letters or digits at all, so the phone number is just "device_".
  const std::vector<Case> cases{
      // 25 letters and digits: the first 20 are kept.
      {"Ab1:Cd2-Ef3_Gh4:Ij5-Kl6_Mn7:Op8-Q", "Ab1:Cd2-Ef3_Gh4:Ij5-Kl6_Mn7:Op8-Q", "device_Ab1Cd2Ef3Gh4Ij5Kl6Mn"},
      {"\txY7:zQ1-wE3_rT5  ", "xY7:zQ1-wE3_rT5", "device_xY7zQ1wE3rT5"},
      {"::--__", "::--__", "device_"},
  };

  // Each case is its own run with one initialize, so each registers once, and recorded[i] lines up
  // with cases[i].
  for (const Case& c : cases) {
    client->token = c.token;
    startRun();
    initialize();
  }

  const auto recorded = server.registrations();
  ASSERT_EQ(recorded.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].sent);
    EXPECT_EQ(keysOf(recorded[i]),
              std::vector<std::string>({"fcm_token", "device_name", "platform", "phone_no", "user_name"}));
    EXPECT_EQ(recorded[i]["fcm_token"], cases[i].sent);
    EXPECT_EQ(recorded[i]["device_name"], "ကျော်ကျော် PC.example");
    EXPECT_EQ(recorded[i]["platform"], "linux");
    EXPECT_EQ(recorded[i]["phone_no"], cases[i].phoneNo);
    EXPECT_EQ(recorded[i]["user_name"], "");
  }
  // Exactly three posts reached the token path, and no save failure was logged for any of them.
  EXPECT_EQ(server.process().requestCount(kTokenPath), 3);
  EXPECT_TRUE(log.startingWith("FCM token save").isEmpty()) << log.lines().join('\n').toStdString();
}

// name labels the instantiated test and its printout, and logged holds the exact "FCM token save"
// lines expected for status.
struct StatusCase {
  const char* name;
  int status;
  QStringList logged;
};

// gtest prints a parameter through PrintTo in failure messages, so the case is shown by name
// instead of as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class RegistrationStatusTest : public PushServiceTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RegistrationStatusTest, OnlyAStatusOutsideTwoHundredsIsLoggedWithItsBody) {
  // The fault argument is built from the path and status, for example
  // "/resource/mirabo/api/save_fcm_token.php:status=404" in the notFound case.
  TokenRecordingServer server(
      {QStringLiteral("--fault"), QStringLiteral("%1:status=%2").arg(kTokenPath).arg(GetParam().status)});
  startRun();

  initialize();

  EXPECT_EQ(server.process().requestCount(kTokenPath), 1);
  // 201 logs nothing, while 404 and 500 are logged with the code and the answer's body, newline
  // included.
  EXPECT_EQ(log.startingWith("FCM token save"), GetParam().logged);
  // A failed save is not reported as a failed setup.
  EXPECT_TRUE(log.startingWith("Firebase").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, RegistrationStatusTest,
    ::testing::Values(StatusCase{"created", 201, {}},
                      StatusCase{"notFound", 404, {"FCM token save failed: 404 Injected status\n"}},
                      StatusCase{"serverError", 500, {"FCM token save failed: 500 Injected status\n"}}),
    [](const ::testing::TestParamInfo<StatusCase>& param) { return std::string(param.param.name); });

TEST_F(PushServiceTest, ARefusedConnectionIsLoggedAndStartUpGoesOn) {
  // A scripted server is made only to obtain a free loopback port and is destroyed at the end of
  // the block, so connecting to that port afterwards is refused.
  int freePort = 0;
  {
    ScriptedHttpServer gone;
    freePort = QUrl(gone.origin()).port();
  }
  useContentServer(QStringLiteral("http://127.0.0.1:%1").arg(freePort));
  startRun();

  initialize();

  const QStringList errors = log.startingWith("FCM token save error: ");
  ASSERT_EQ(errors.size(), 1);
  // Only the text "Connection refused" is checked, not the full error message.
  EXPECT_TRUE(errors[0].contains("Connection refused")) << errors[0].toStdString();
  EXPECT_TRUE(log.startingWith("Firebase").isEmpty());
}

TEST_F(PushServiceTest, AServerThatNeverAnswersIsGivenUpAtTheLimit) {
  // The server is told to stall the token path with the argument "stall=60", while the fixture's
  // registration limit is 300 ms. The service gives up and logs the origin and path together with
  // that limit.
  TokenRecordingServer server({QStringLiteral("--fault"), QStringLiteral("%1:stall=60").arg(kTokenPath)});
  startRun();

  initialize();

  EXPECT_EQ(log.startingWith("FCM token save error: "),
            QStringList{QStringLiteral("FCM token save error: %1%2: no complete answer within 300 ms")
                            .arg(server.process().origin(), kTokenPath)});
}

TEST_F(PushServiceTest, StartsTheClientInOrderAndASecondCallDoesNothing) {
  TokenRecordingServer server;
  startRun();
  initialize();
  // The expected order of calls, with the three presentation options passed in that order.
  const std::vector<std::string> steps{"initializeApp",
                                       "onBackgroundMessage",
                                       "requestPermission",
                                       "setForegroundNotificationPresentationOptions alert badge sound",
                                       "onMessage",
                                       "onMessageOpenedApp",
                                       "getInitialMessage",
                                       "getToken",
                                       "onTokenRefresh"};
  EXPECT_EQ(client->calls, steps);
  EXPECT_EQ(log.lines(), QStringList{"FCM token: token-1"});
  // Clearing the log lets the second call be checked for producing no lines at all.
  log.clear();

  // A second initialize in the same run makes no client call, logs nothing, and sends no second
  // registration.
  initialize();

  EXPECT_EQ(client->calls, steps);
  EXPECT_TRUE(log.lines().isEmpty());
  EXPECT_EQ(server.registrations().size(), 1u);
}

TEST_F(PushServiceTest, AFailedStartIsLoggedAndTriedAgainByTheNextCall) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  startRun();
  client->initializeFailure = "the project is unknown";
  // The start fails in initializeApp, and the failure is logged with the client's message.
  initialize();
  EXPECT_EQ(log.lines(), QStringList{"Firebase notification setup failed: the project is unknown"});

  client->initializeFailure.reset();
  // A failure in getToken after a successful initializeApp also counts as a failed setup, with the
  // same prefix.
  client->tokenFailure = "token service unavailable";
  initialize();
  EXPECT_EQ(log.lines().last(), "Firebase notification setup failed: token service unavailable");

  client->tokenFailure.reset();
  initialize();
  EXPECT_EQ(log.lines().last(), "FCM token: token-1");
  // Three initializeApp calls show that a failed start is not remembered as done. Only the third
  // attempt posted, once.
  EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "initializeApp"), 3);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(PushServiceTest, NoUsableTokenIsLoggedAndNotSent) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  // Each value gets its own run. An empty optional is logged as "null", and a whitespace-only
  // token is logged raw but not sent, since it is empty once trimmed.
  for (const std::optional<QString>& token : {std::optional<QString>(), std::optional<QString>(" \t ")}) {
    client->token = token;
    startRun();
    initialize();
  }

  EXPECT_EQ(log.lines(), QStringList({"FCM token: null", "FCM token:  \t "}));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(PushServiceTest, ADeviceLookupFailureSendsTheFallbackNames) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  // The co_return after the throw makes the lambda a coroutine, so the exception is raised when
  // the task runs.
  environment.lookUpDevice = []() -> QCoro::Task<DeviceRegistrationInfo> {
    throw std::runtime_error("no device record");
    co_return DeviceRegistrationInfo{};
  };
  startRun();

  initialize();

  EXPECT_EQ(log.startingWith("Device info lookup failed: "), QStringList{"Device info lookup failed: no device record"});
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto fields = formFields(requests[0].body);
  ASSERT_EQ(fields.size(), 5u);
  // Fields 1 and 2 are device_name and platform, following the field order checked in the earlier
  // tests.
  EXPECT_EQ(fields[1].second, "Unknown Device");
  EXPECT_EQ(fields[2].second, "unknown");
}

TEST_F(PushServiceTest, ForegroundMessagesAreLoggedWithTitleAndBody) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  startRun();
  initialize();
  log.clear();
  struct Case {
    RemoteMessage message;
    QStringList logged;
  };
  // Title and body each come from the notification first, then from the data map. For m3 the title
  // comes from data and the body from the notification, giving "Data title - Shown body". A
  // missing body prints as "null", and m4, with neither a title nor a body, logs nothing.
  const std::vector<Case> cases{
      {RemoteMessage{"m1", plugins::PushNotification{"Hello", std::nullopt}, {}},
       {"FCM foreground notification: Hello - null"}},
      {RemoteMessage{"m2", std::nullopt, {{"title", "From data"}, {"body", "Data body"}}},
       {"FCM foreground notification: From data - Data body"}},
      {RemoteMessage{"m3", plugins::PushNotification{std::nullopt, "Shown body"}, {{"title", "Data title"}}},
       {"FCM foreground notification: Data title - Shown body"}},
      {RemoteMessage{"m4", plugins::PushNotification{}, {{"other", "x"}}}, {}},
  };

  for (const Case& c : cases) {
    // messageId is dereferenced here, which all four cases allow since each gives one.
    SCOPED_TRACE(c.message.messageId->toStdString());
    client->deliverInForeground(c.message);
    EXPECT_EQ(log.lines(), c.logged);
    log.clear();
  }
}

TEST_F(PushServiceTest, OpenedAndInitialMessagesAreLoggedByTheirIdentifier) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  // The initial message is collected during initialize and logged by its identifier.
  client->initialMessage = RemoteMessage{"launch-1", std::nullopt, {}};
  startRun();
  initialize();
  EXPECT_EQ(log.startingWith("FCM initial notification: "), QStringList{"FCM initial notification: launch-1"});
  log.clear();

  client->deliverOpened(RemoteMessage{"open-1", std::nullopt, {}});
  // A message without an identifier is logged as "null".
  client->deliverOpened(RemoteMessage{});

  EXPECT_EQ(log.lines(), QStringList({"FCM notification opened: open-1", "FCM notification opened: null"}));
}

TEST_F(PushServiceTest, ARefreshedTokenIsLoggedAndRegistered) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  startRun();
  initialize();

  // The refresh is logged at once, but its registration is asynchronous, so the test polls until
  // the second request arrives.
  client->refreshToken(QStringLiteral("token-2"));

  EXPECT_EQ(log.lines().last(), "FCM token refreshed: token-2");
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
  EXPECT_EQ(formFields(server.requests()[1].body)[0].second, "token-2");
}

TEST_F(PushServiceTest, TheBackgroundHandlerStartsTheClientAgainAndLogsTheMessage) {
  ScriptedHttpServer server;
  useContentServer(server.origin());
  startRun();
  initialize();
  ASSERT_NE(client->backgroundHandler, nullptr);
  log.clear();

  // Each handler call starts the client again. When that fails, the failure is logged before the
  // message, and the message is still logged.
  runVoidTask(client->backgroundHandler(RemoteMessage{"bg-1", std::nullopt, {}}));
  client->initializeFailure = "offline";
  runVoidTask(client->backgroundHandler(RemoteMessage{"bg-2", std::nullopt, {}}));

  EXPECT_EQ(log.lines(), QStringList({"FCM background message: bg-1", "Firebase background init failed: offline",
                                      "FCM background message: bg-2"}));
  // The three calls are one from initialize plus one for each background message.
  EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "initializeApp"), 3);
}

}  // namespace
}  // namespace mirabo::testing
