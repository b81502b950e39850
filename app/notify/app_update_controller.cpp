#include "app_update_controller.h"

#include <cmath>
#include <limits>

#include <QPointer>

#include <nlohmann/json.hpp>

#include <mirabo/engine/navigator.h>

#include "app_update_notice_sheet.h"
#include "content_server.h"
#include "form_post.h"

namespace mirabo::app {
namespace {

using Json = nlohmann::ordered_json;

// This build's own version code: sent with the check and the threshold for the notice.
constexpr qint64 kOwnVersionCode = 1;
constexpr auto kCheckPath = "/resource/mirabo/api/check_update.php";
constexpr double kBarrierOpacity = 0.45;

struct Run {
  bool requestSent = false;
  bool shown = false;
  std::chrono::milliseconds checkLimit;
};

Run& run() {
  static Run current{false, false, std::chrono::seconds(10)};
  return current;
}

// A JSON number cut to a whole number towards zero; none when it lies beyond 64 bits.
std::optional<qint64> truncated(const Json& number) {
  if (number.is_number_unsigned()) {
    const auto value = number.get<std::uint64_t>();
    if (value > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(value);
  }
  if (number.is_number_integer()) return number.get<qint64>();
  const double cut = std::trunc(number.get<double>());
  // 2^63 is exactly representable; every double below it and at or above -2^63 fits.
  constexpr double limit = 9223372036854775808.0;
  if (!(cut >= -limit && cut < limit)) return std::nullopt;
  return qint64(cut);
}

std::optional<qint64> wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

void AppUpdateController::startNewRun(std::chrono::milliseconds checkLimit) { run() = Run{false, false, checkLimit}; }

QCoro::Task<> AppUpdateController::showUpdateNoticeIfNeeded(engine::Page* context) {
  const QPointer<engine::Page> page(context);
  if (run().shown || !page || !page->mounted()) co_return;
  const std::optional<qint64> remote = co_await checkRemoteVersion();
  if (!remote || *remote <= kOwnVersionCode || !page || !page->mounted()) co_return;
  run().shown = true;
  engine::DialogOptions options;
  options.barrierColor = QColor::fromRgbF(0, 0, 0, kBarrierOpacity);
  co_await page->navigator()->showDialog(new AppUpdateNoticeSheet(), options);
}

QCoro::Task<std::optional<qint64>> AppUpdateController::checkRemoteVersion() {
  if (run().requestSent) co_return std::nullopt;
  // Set before anything is sent, so that a failed check is not repeated in this run.
  run().requestSent = true;
  try {
    const QUrl url = contentServerUrl(QString::fromLatin1(kCheckPath));
    FormFields fields;
    fields.emplace_back(QStringLiteral("version"), QString::number(kOwnVersionCode));
    RequestHeaders noHeaders;
    const HttpAnswer answer = co_await postForm(url, std::move(fields), std::move(noHeaders), run().checkLimit);
    if (answer.status != 200) co_return std::nullopt;
    // A body that is not JSON parses as "discarded", which yields no code.
    co_return extractVersionCode(Json::parse(answer.body.toStdString(), nullptr, false));
  } catch (...) {
    // The check fails silently: no notice.
  }
  co_return std::nullopt;
}

std::optional<qint64> AppUpdateController::extractVersionCode(const Json& value) {
  if (value.is_object()) {
    for (const char* member : {"version", "version_code", "versionCode", "latest_version"}) {
      const auto it = value.find(member);
      if (it == value.end()) continue;
      if (const auto code = parseVersionCode(*it)) return code;
    }
    return std::nullopt;
  }
  if (value.is_number() || value.is_string()) return parseVersionCode(value);
  return std::nullopt;
}

std::optional<qint64> AppUpdateController::parseVersionCode(const Json& value) {
  if (value.is_number()) return truncated(value);
  if (value.is_string()) return wholeNumber(QString::fromStdString(value.get<std::string>()));
  // Null yields nothing, and the text forms of true, false, arrays and objects never read as
  // a whole number.
  return std::nullopt;
}

}  // namespace mirabo::app
