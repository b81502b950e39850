// What the shell's pages wait on from outside: the content-pack manager and the clock.
// The product uses standard(); tests put scriptable test doubles in their place.
#pragma once

#include <chrono>
#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "asset_pack_manager/asset_pack_manager.h"

namespace mirabo::app {

struct ShellServices {
  using EnsurePack = std::function<QCoro::Task<QString>(QString packId, AssetPackManager::OnProgress onProgress)>;
  using Delay = std::function<QCoro::Task<>(std::chrono::milliseconds duration)>;

  EnsurePack ensurePack;
  // Completes once `duration` has passed.
  Delay delay;

  // AssetPackManager::instance() and the event loop's timers.
  static ShellServices standard();
};

}  // namespace mirabo::app
