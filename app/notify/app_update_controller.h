// The once-per-run update check and its notice.
#pragma once

#include <qcoro/qcorotask.h>

#include <mirabo/engine/page.h>

namespace mirabo::app {

class AppUpdateController {
 public:
  // Completes at once when no notice is due, otherwise when the shown notice has been
  // closed. `context` is the page the notice is shown over.
  static QCoro::Task<> showUpdateNoticeIfNeeded(engine::Page* context);
};

}  // namespace mirabo::app
