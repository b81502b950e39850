// Opening an activity from a home page tile: the pack made current (with a dialog when that
// takes a while), the music paused, the lesson page shown, and the music back afterwards.
#include <memory>

#include <QDebug>
#include <QPointer>

#include <mirabo/engine/async.h>
#include <mirabo/engine/navigator.h>

#include "asset_download_dialog.h"
#include "floating_message.h"
#include "fullscreen.h"
#include "lesson/windows_lesson_web_view_page.h"
#include "mirabo_home_page.h"
#include "music_controller.h"

namespace mirabo::app {
namespace {

// What a child reads when the pack could not be had for a reason the pack manager does not
// put into words (transport, time-out, files).
const QString kCheckConnectionText = asset_pack_texts::manifestUnavailable;

// The one-shot dialog timer of an attempt; cancelling it keeps an unshown dialog unshown.
struct DialogTimer {
  bool cancelled = false;
  bool dialogShown = false;
};

}  // namespace

QCoro::Task<> MiraboHomePage::openWebAsset(QString lessonPath) {
  if (isOpeningAsset_) co_return;
  isOpeningAsset_ = true;
  QPointer<MiraboHomePage> self(this);
  const QString packId = lessonPath.section('/', 0, 0);

  auto downloadState = std::make_unique<DownloadStateHolder>(PackDownloadState::initial());
  QPointer<DownloadStateHolder> holder(downloadState.get());
  auto timer = std::make_shared<DialogTimer>();
  auto showDialogLater = [](ShellServices::Delay delay, QPointer<MiraboHomePage> page,
                            QPointer<DownloadStateHolder> state, std::shared_ptr<DialogTimer> t) -> QCoro::Task<> {
    co_await delay(kDialogThreshold);
    if (t->cancelled || !page || !page->mounted() || !state) co_return;
    t->dialogShown = true;
    engine::DialogOptions options;
    options.barrierDismissible = false;
    engine::unawaited(page->navigator()->showDialog(new AssetDownloadDialog(state), options));
  };
  engine::unawaited(showDialogLater(services_.delay, self, holder, timer));

  auto onProgress = [holder](const QString&, double progress, const QString& message) {
    if (holder) holder->setValue(PackDownloadState::reported(progress, message));
  };
  QString entryFile;
  std::optional<QString> failure;
  try {
    entryFile = co_await services_.ensurePack(packId, onProgress);
  } catch (const AssetPackException& error) {
    failure = error.message();
  } catch (const std::exception& error) {
    // Never leave dead tiles or a stuck dialog: end like a reported failure, with a hint.
    qDebug().noquote() << "Opening an activity failed: " + QString::fromUtf8(error.what());
    failure = kCheckConnectionText;
  }
  timer->cancelled = true;

  if (failure) {
    if (timer->dialogShown && self && self->mounted()) navigator()->pop();
    downloadState.reset();
    if (!self) co_return;
    isOpeningAsset_ = false;
    if (mounted()) showFloatingMessage(*failure);
    co_return;
  }

  if (timer->dialogShown && self && self->mounted()) {
    downloadState->setValue(PackDownloadState::ready());
    co_await services_.delay(kReadyPause);
    if (self && self->mounted()) navigator()->pop();
  }
  downloadState.reset();
  if (!self) co_return;

  co_await music_->pauseBackgroundMusic();
  if (!self) co_return;
  if (!mounted()) {
    isOpeningAsset_ = false;
    co_return;
  }
  music_->setLessonOpen(true);
  co_await navigator()->push(new WindowsLessonWebViewPage(entryFile));
  if (!self) co_return;
  music_->setLessonOpen(false);
  isOpeningAsset_ = false;
  restoreFullscreenSoon();
  if (!music_->isMusicMuted()) co_await music_->playBackgroundMusic();
}

void MiraboHomePage::showFloatingMessage(const QString& message) {
  navigator()->showSnackBar(newFloatingMessage(message), floatingMessageOptions());
}

}  // namespace mirabo::app
