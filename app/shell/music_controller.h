// The home page's sounds: greetings alternating with a gap, over a music loop at half
// volume; started, paused, released, muted and unmuted by the page and the life cycle.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include <mirabo/engine/lifecycle.h>
#include <mirabo/plugins/audio_player.h>

#include "shell_services.h"

namespace mirabo::app {

class MusicController : public QObject, public engine::LifecycleObserver {
  Q_OBJECT
 public:
  static constexpr auto kGreetingGap = std::chrono::seconds(5);
  static constexpr double kHelloVolume = 1.0;
  static constexpr double kMusicVolume = 0.5;

  // `musicFile`: where the music loop is expected (tested for existence at each start),
  // none without a shared folder. `delay` times the gap between greetings.
  MusicController(std::optional<QString> musicFile, ShellServices::Delay delay, QObject* parent = nullptr);
  ~MusicController() override;

  QCoro::Task<> playBackgroundMusic();
  QCoro::Task<> pauseBackgroundMusic();
  QCoro::Task<> stopAndReleaseBackgroundMusic();
  // Mutes or unmutes; the mute choice changes (and onMutedChanged runs) before any audio change.
  QCoro::Task<> toggleMusic();
  void didChangeAppLifecycleState(engine::AppLifecycleState state) override;
  // Cancels the greeting subscription and disposes both players.
  void dispose();

  bool isMusicMuted() const { return isMusicMuted_; }
  bool isMusicPlaying() const { return isMusicPlaying_; }
  bool isLessonOpen() const { return isLessonOpen_; }
  void setLessonOpen(bool open) { isLessonOpen_ = open; }

  // Runs when the mute choice changes, so the page can show the other speaker picture.
  std::function<void()> onMutedChanged;

 private:
  QCoro::Task<> playHelloMusicIfCurrent(qint64 generation);
  QCoro::Task<> replayHelloMusicAfterDelay(qint64 generation);
  QCoro::Task<> setBothVolumes(double hello, double music);

  std::optional<QString> musicFile_;
  ShellServices::Delay delay_;
  std::unique_ptr<plugins::AudioPlayer> helloPlayer_;
  std::unique_ptr<plugins::AudioPlayer> musicPlayer_;
  std::optional<plugins::Subscription> helloCompleteSubscription_;
  qint64 musicGeneration_ = 0;
  int helloIndex_ = 0;
  bool isMusicPlaying_ = false;
  bool isLessonOpen_ = false;
  bool isAppActive_ = true;
  bool isMusicMuted_ = false;
};

}  // namespace mirabo::app
