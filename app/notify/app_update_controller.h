// The once-per-run update check and its notice.
#pragma once

#include <chrono>
#include <optional>

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include <mirabo/engine/page.h>

namespace mirabo::app {

class AppUpdateController {
 public:
  // Completes at once when no notice is due, otherwise when the shown notice has been
  // closed. `context` is the page the notice is shown over.
  static QCoro::Task<> showUpdateNoticeIfNeeded(engine::Page* context);

  // The version code that the content server calls current; none when the check was made
  // before in this run or failed in any way.
  static QCoro::Task<std::optional<qint64>> checkRemoteVersion();

  // A process starts with no check sent and no notice shown. Tests, which stand for many
  // runs in one process, start each run afresh and may shorten the check's time limit.
  static void startNewRun(std::chrono::milliseconds checkLimit = std::chrono::seconds(10));

 private:
  static std::optional<qint64> extractVersionCode(const nlohmann::ordered_json& value);
  static std::optional<qint64> parseVersionCode(const nlohmann::ordered_json& value);
};

}  // namespace mirabo::app
