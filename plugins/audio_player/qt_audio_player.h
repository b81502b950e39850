// The audio player on Qt Multimedia: one QMediaPlayer with its own audio output.
#pragma once

#include <chrono>
#include <map>
#include <memory>

#include <QAudioOutput>
#include <QMediaPlayer>

#include <mirabo/plugins/audio_player.h>

namespace mirabo::plugins {

class QtAudioPlayer final : public AudioPlayer {
 public:
  // `startLimit`: how long play() waits for playback to start before it fails.
  explicit QtAudioPlayer(std::chrono::milliseconds startLimit = std::chrono::seconds(10));
  ~QtAudioPlayer() override;

  QCoro::Task<> setReleaseMode(ReleaseMode mode) override;
  QCoro::Task<> setVolume(double volume) override;
  QCoro::Task<> setAudioContext(AudioContext context) override;
  QCoro::Task<> play(AudioSource source, double volume) override;
  QCoro::Task<> pause() override;
  QCoro::Task<> stop() override;
  QCoro::Task<> release() override;
  QCoro::Task<> dispose() override;
  Subscription onPlayerComplete(std::function<void()> listener) override;

 private:
  using Listeners = std::map<int, std::function<void()>>;

  void requireLive(const char* operation) const;
  void notifyComplete();

  std::chrono::milliseconds startLimit_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> output_;
  ReleaseMode releaseMode_ = ReleaseMode::stop;
  AudioContext context_;
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
  int nextListener_ = 0;
};

}  // namespace mirabo::plugins
