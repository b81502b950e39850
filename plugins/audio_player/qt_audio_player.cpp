/*
 * Plays clips through a single QMediaPlayer and its own audio output. Each operation first checks
 * that the player has not been disposed, then acts on Qt directly. Only play waits: it resolves
 * once Qt reports the clip buffering, buffered or ended, and fails on an error, on invalid media
 * or when the start limit runs out. Completion listeners live in a shared map that end-of-media
 * walks, and subscriptions hold that map only weakly.
 */
#include "qt_audio_player.h"

#include <optional>
#include <string>

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <mirabo/engine/async.h>
#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_call.h>

namespace mirabo::plugins {
namespace {

engine::PlatformException platformError(const std::string& code, const QString& message) {
  return engine::PlatformException(engine::MethodError{code, message.toStdString(), {}});
}

QUrl urlOf(const AudioSource& source) {
  std::optional<QString> path = source.path;
  // Assets are resolved through the binding's asset paths under "assets/"; other kinds use the
  // path as given. Either way the file must exist, or the call fails with NOT_FOUND.
  if (source.kind == AudioSource::Kind::asset) path = engine::Binding::instance().assets().path("assets/" + source.path);
  if (!path || !QFileInfo(*path).isFile()) throw platformError("NOT_FOUND", "No audio file for " + source.path);
  return QUrl::fromLocalFile(*path);
}

}  // namespace

QtAudioPlayer::QtAudioPlayer(std::chrono::milliseconds startLimit) : startLimit_(startLimit) {
  // GStreamer plays into a dummy sink on a machine without sound and still reports the end
  // of each clip; the other Qt backend crashes there. The choice counts only before the
  // first player exists; a value set from outside is kept.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  player_ = std::make_unique<QMediaPlayer>();
  output_ = std::make_unique<QAudioOutput>();
  player_->setAudioOutput(output_.get());
  QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                   [this](QMediaPlayer::MediaStatus status) {
                     // Connected with the player itself as context, so it lasts as long as the
                     // player does.
                     if (status == QMediaPlayer::EndOfMedia) notifyComplete();
                   });
}

QtAudioPlayer::~QtAudioPlayer() = default;

void QtAudioPlayer::requireLive(const char* operation) const {
  if (!player_) throw platformError("DISPOSED", QString("The player was disposed before %1").arg(operation));
}

void QtAudioPlayer::notifyComplete() {
  // A listener may cancel itself or others while being called.
  const Listeners listeners = *listeners_;
  for (const auto& [id, listener] : listeners) {
    if (listeners_->count(id) != 0) listener();
  }
}

QCoro::Task<> QtAudioPlayer::setReleaseMode(ReleaseMode mode) {
  requireLive("setReleaseMode");
  releaseMode_ = mode;
  // Only loop repeats; any other mode plays the clip once.
  player_->setLoops(mode == ReleaseMode::loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
  co_return;
}

QCoro::Task<> QtAudioPlayer::setVolume(double volume) {
  requireLive("setVolume");
  // Clamped to 0..1: 1.5 plays at 1.0 and -0.2 at 0.
  output_->setVolume(static_cast<float>(qBound(0.0, volume, 1.0)));
  co_return;
}

QCoro::Task<> QtAudioPlayer::setAudioContext(AudioContext context) {
  requireLive("setAudioContext");
  // The desktop mixes every application's sound itself; the settings are only kept.
  context_ = context;
  co_return;
}

QCoro::Task<> QtAudioPlayer::play(AudioSource source, double volume) {
  requireLive("play");
  const QUrl url = urlOf(source);
  output_->setVolume(static_cast<float>(qBound(0.0, volume, 1.0)));

  // Resolved with none once playback runs, or with the reason it cannot.
  engine::Completer<std::optional<QString>> started;
  // Context for the connections and the timer below. It lives in the coroutine frame, so when play
  // returns or throws, all of them are disconnected and a late signal completes nothing.
  auto watch = std::make_unique<QObject>();
  QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, watch.get(),
                   [started](QMediaPlayer::MediaStatus status) mutable {
                     // Buffering or buffered means playback has begun; EndOfMedia covers a clip so
                     // short that it ended first.
                     if (status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::BufferedMedia ||
                         status == QMediaPlayer::EndOfMedia) {
                       started.complete(std::nullopt);
                     } else if (status == QMediaPlayer::InvalidMedia) {
                       started.complete(QString("The clip cannot be played"));
                     }
                   });
  QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, watch.get(),
                   [started](QMediaPlayer::Error, const QString& text) mutable { started.complete(text); });
  // A backend that never answers must not hold the caller forever.
  QTimer::singleShot(startLimit_, watch.get(),
                     [started]() mutable { started.complete(QString("Playback did not start in time")); });
  player_->setSource(url);
  // Replaying the same source starts it again from the beginning.
  player_->setPosition(0);
  player_->play();

  const std::optional<QString> failure = co_await started.wait();
  if (failure) throw platformError("PLAY_FAILED", *failure);
}

QCoro::Task<> QtAudioPlayer::pause() {
  requireLive("pause");
  player_->pause();
  co_return;
}

QCoro::Task<> QtAudioPlayer::stop() {
  requireLive("stop");
  player_->stop();
  co_return;
}

QCoro::Task<> QtAudioPlayer::release() {
  requireLive("release");
  player_->stop();
  player_->setSource(QUrl());
  co_return;
}

QCoro::Task<> QtAudioPlayer::dispose() {
  if (!player_) co_return;
  player_->stop();
  // Listeners are dropped before the player, so no completion reaches them afterwards, and a
  // second dispose returns at once.
  listeners_->clear();
  player_.reset();
  output_.reset();
}

Subscription QtAudioPlayer::onPlayerComplete(std::function<void()> listener) {
  const int id = nextListener_++;
  (*listeners_)[id] = std::move(listener);
  // The weak reference makes cancelling after the player is gone do nothing.
  return Subscription([weak = std::weak_ptr<Listeners>(listeners_), id] {
    if (auto listeners = weak.lock()) listeners->erase(id);
  });
}

}  // namespace mirabo::plugins
