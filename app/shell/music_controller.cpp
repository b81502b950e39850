/*
 * Drives two audio players for the home page: one plays the greetings of kGreetings in turn, the
 * other loops the music file. A generation counter ties every scheduled greeting to the
 * playBackgroundMusic call that armed it. Pausing and releasing bump the counter, so greetings
 * queued earlier see a stale generation and do nothing. The flags isAppActive_, isMusicMuted_,
 * isLessonOpen_ and isMusicPlaying_ decide whether a start goes ahead, and QPointer checks after
 * each await stop the work once the controller is gone.
 */
#include "music_controller.h"

#include <QFileInfo>
#include <QPointer>

#include <mirabo/engine/async.h>

#include "fullscreen.h"
#include "new_audio_player.h"

namespace mirabo::app {
namespace {

using plugins::AudioPlayer;
using plugins::AudioSource;

const char* const kGreetings[] = {"hello_eng.mp3", "hello_mm.mp3"};

// Playback of music for media use, mixed with other applications' sound, without taking
// the audio focus, speakerphone off, normal mode, the device allowed to sleep.
plugins::AudioContext musicContext() { return {}; }

// Runs both operations side by side and waits for both; the first failure is passed on.
QCoro::Task<> both(QCoro::Task<> first, QCoro::Task<> second) {
  // The second task is awaited even when the first threw, so it is never left running unawaited.
  std::exception_ptr failure;
  try {
    co_await std::move(first);
  } catch (...) {
    failure = std::current_exception();
  }
  co_await std::move(second);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

MusicController::MusicController(std::optional<QString> musicFile, ShellServices::Delay delay, QObject* parent)
    : QObject(parent),
      musicFile_(std::move(musicFile)),
      delay_(std::move(delay)),
      helloPlayer_(newAudioPlayer()),
      musicPlayer_(newAudioPlayer()) {}

MusicController::~MusicController() = default;

QCoro::Task<> MusicController::playBackgroundMusic() {
  // A start already under way sets isMusicPlaying_ only at its end, so a second call made before
  // then is not stopped here.
  if (!isAppActive_ || isMusicMuted_ || isMusicPlaying_) co_return;
  QPointer<MusicController> self(this);
  AudioPlayer* hello = helloPlayer_.get();
  AudioPlayer* music = musicPlayer_.get();

  co_await both(hello->setAudioContext(musicContext()), music->setAudioContext(musicContext()));
  if (!self) co_return;
  // The new generation makes any greeting still scheduled by an earlier start do nothing.
  const qint64 generation = ++musicGeneration_;
  helloIndex_ = 0;
  // The old subscription is cancelled so that one greeting's end does not schedule the next
  // greeting twice.
  if (helloCompleteSubscription_) helloCompleteSubscription_->cancel();
  helloCompleteSubscription_ = hello->onPlayerComplete([self, generation] {
    if (!self) return;
    // The index alternates 0, 1, 0, … across the two greetings.
    self->helloIndex_ = (self->helloIndex_ + 1) % 2;
    engine::unawaited(self->replayHelloMusicAfterDelay(generation));
  });

  // The greetings stop at their end, while the music loops at half volume.
  co_await hello->setReleaseMode(plugins::ReleaseMode::stop);
  if (!self) co_return;
  co_await hello->setVolume(kHelloVolume);
  if (!self) co_return;
  co_await music->setReleaseMode(plugins::ReleaseMode::loop);
  if (!self) co_return;
  co_await music->setVolume(kMusicVolume);
  if (!self) co_return;

  // The greeting is awaited before the music loop is started.
  co_await playHelloMusicIfCurrent(generation);
  if (!self) co_return;
  // The file is checked for existence at each start, so a missing file leaves only the greetings.
  if (musicFile_ && QFileInfo(*musicFile_).isFile()) {
    co_await music->play(AudioSource::file(*musicFile_), kMusicVolume);
    if (!self) co_return;
  }
  // This is set even without a music file, so a start that plays greetings only still counts as
  // playing.
  isMusicPlaying_ = true;
}

QCoro::Task<> MusicController::playHelloMusicIfCurrent(qint64 generation) {
  // Nothing is played for a stale generation, an inactive app or an open lesson.
  if (generation != musicGeneration_ || !isAppActive_ || isLessonOpen_) co_return;
  const char* greeting = kGreetings[helloIndex_];
  // A muted controller still plays the greeting, at volume 0.0.
  co_await helloPlayer_->play(AudioSource::asset(greeting), isMusicMuted_ ? 0.0 : kHelloVolume);
}

QCoro::Task<> MusicController::replayHelloMusicAfterDelay(qint64 generation) {
  QPointer<MusicController> self(this);
  co_await delay_(kGreetingGap);
  // A pause during the gap clears isMusicPlaying_, which ends the chain of greetings here.
  if (!self || !isMusicPlaying_) co_return;
  co_await playHelloMusicIfCurrent(generation);
}

QCoro::Task<> MusicController::pauseBackgroundMusic() {
  if (!isMusicPlaying_) co_return;
  // Bumping the generation stops any greeting still waiting out its gap.
  ++musicGeneration_;
  helloCompleteSubscription_.reset();
  QPointer<MusicController> self(this);
  co_await both(helloPlayer_->pause(), musicPlayer_->pause());
  // The flag is cleared only if the controller still exists after both pauses.
  if (self) isMusicPlaying_ = false;
}

QCoro::Task<> MusicController::stopAndReleaseBackgroundMusic() {
  // Unlike pause, this runs even when nothing is playing, so the players are released after any
  // lifecycle change that leaves the resumed state.
  ++musicGeneration_;
  helloCompleteSubscription_.reset();
  QPointer<MusicController> self(this);
  co_await both(helloPlayer_->release(), musicPlayer_->release());
  if (self) isMusicPlaying_ = false;
}

QCoro::Task<> MusicController::setBothVolumes(double hello, double music) {
  co_await both(helloPlayer_->setVolume(hello), musicPlayer_->setVolume(music));
}

QCoro::Task<> MusicController::toggleMusic() {
  // The flag is flipped before the callback runs, so the callback reads the new mute state.
  isMusicMuted_ = !isMusicMuted_;
  if (onMutedChanged) onMutedChanged();
  if (isMusicMuted_) {
    // Playback goes on silently; greetings keep being scheduled and played at volume 0.0.
    co_await setBothVolumes(0.0, 0.0);
  } else if (!isMusicPlaying_) {
    co_await playBackgroundMusic();
  } else {
    co_await setBothVolumes(kHelloVolume, kMusicVolume);
  }
}

void MusicController::didChangeAppLifecycleState(engine::AppLifecycleState state) {
  if (state == engine::AppLifecycleState::resumed) {
    isAppActive_ = true;
    restoreFullscreenSoon();
    // The music restarts on resume unless it is muted or a lesson is open.
    if (!isMusicMuted_ && !isLessonOpen_) engine::unawaited(playBackgroundMusic());
  } else {
    isAppActive_ = false;
    // Every state other than resumed marks the app inactive and releases both players.
    engine::unawaited(stopAndReleaseBackgroundMusic());
  }
}

void MusicController::dispose() {
  // The subscription is dropped first, so disposing the greeting player cannot trigger another
  // greeting.
  helloCompleteSubscription_.reset();
  engine::unawaited(helloPlayer_->dispose());
  engine::unawaited(musicPlayer_->dispose());
}

}  // namespace mirabo::app
