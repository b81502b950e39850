#include "app_update_controller.h"

namespace mirabo::app {

// No update check is made yet, so no notice is ever due.
QCoro::Task<> AppUpdateController::showUpdateNoticeIfNeeded(engine::Page*) { co_return; }

}  // namespace mirabo::app
