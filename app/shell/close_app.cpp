// Leaving the application from the home page's close button.
#include <QPointer>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_call.h>
#include <mirabo/engine/navigator.h>
#include <mirabo/engine/system_chrome.h>

#include "exit_confirmation_dialog.h"
#include "mirabo_home_page.h"
#include "music_controller.h"

namespace mirabo::app {
namespace {
const char* const kAppChannel = "mirabo/app";
}  // namespace

QCoro::Task<> MiraboHomePage::closeApp() {
  QPointer<MiraboHomePage> self(this);
  QPointer<engine::Navigator> nav(navigator());
  if (!nav) co_return;
  engine::DialogOptions options;
  options.barrierColor = QColor(0, 0, 0, qRound(0.55 * 255));
  auto* dialog = new ExitConfirmationDialog([nav](bool result) {
    if (nav) nav->pop(result);
  });
  const QVariant result = co_await nav->showDialog(dialog, options);
  if (!result.toBool() || !self || !self->mounted()) co_return;

  co_await music_->stopAndReleaseBackgroundMusic();
  // The host may not take the request (it answers it as not implemented); then the engine's
  // own request to leave the application closes the window.
  bool declined = false;
  try {
    engine::MethodChannel channel(engine::Binding::instance().messenger(), kAppChannel);
    co_await engine::invokeMethod(channel, "closeApp");
  } catch (const engine::PlatformException&) {
    declined = true;
  } catch (const engine::MissingPluginException&) {
    declined = true;
  }
  if (declined) co_await engine::system_navigator::pop();
}

}  // namespace mirabo::app
