/*
 * Builds the production services: ensurePack forwards to the pack manager singleton, and delay
 * waits on a Qt single-shot timer.
 */
#include "shell_services.h"

#include <QCoreApplication>
#include <QTimer>

#include <mirabo/engine/async.h>

namespace mirabo::app {
namespace {

QCoro::Task<> timerDelay(std::chrono::milliseconds duration) {
  engine::Completer<bool> done;
  // The timer's context is the application object, so it fires even if the object that started the
  // wait is gone.
  QTimer::singleShot(duration, QCoreApplication::instance(), [done]() mutable { done.complete(true); });
  co_await done.wait();
}

}  // namespace

ShellServices ShellServices::standard() {
  return {
      .ensurePack = [](QString packId, AssetPackManager::OnProgress onProgress) {
        return AssetPackManager::instance().ensurePack(std::move(packId), std::move(onProgress));
      },
      .delay = timerDelay,
  };
}

}  // namespace mirabo::app
