// The audio player that the application module uses: players made by the service that the
// audio player plug-in publishes under kAudioPlayerService.
//
// Failures: a backend that cannot do what is asked raises engine::PlatformException; a
// player made while no audio service is registered raises engine::MissingPluginException
// from every operation.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QString>

#include <qcoro/qcorotask.h>

namespace mirabo::plugins {

inline constexpr const char* kAudioPlayerService = "audio_player";

// What happens when a clip reaches its end.
enum class ReleaseMode {
  stop,  // stop there and keep the clip
  loop,  // start again from the beginning
};

// How a platform that shares its audio between applications should treat a player's
// sound. A desktop without such arbitration keeps the settings and ignores them.
struct AudioContext {
  enum class ContentType { music, speech, sonification };
  enum class Usage { media, game, notification };
  enum class Mode { normal, inCall };

  ContentType contentType = ContentType::music;
  Usage usage = Usage::media;
  bool mixWithOthers = true;
  bool requestAudioFocus = false;
  bool speakerphoneOn = false;
  Mode mode = Mode::normal;
  bool stayAwake = false;

  friend bool operator==(const AudioContext&, const AudioContext&) = default;
};

// A clip: a name in the application's own asset set, resolved under its "assets/"
// folder, or a file of the file system.
struct AudioSource {
  enum class Kind { asset, file };
  Kind kind;
  QString path;

  static AudioSource asset(QString name) { return {Kind::asset, std::move(name)}; }
  static AudioSource file(QString path) { return {Kind::file, std::move(path)}; }
  friend bool operator==(const AudioSource&, const AudioSource&) = default;
};

// A listener registration; cancelling it (or destroying it) stops further calls. Safe to
// cancel after the player is gone.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  void cancel() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }

 private:
  std::function<void()> cancel_;
};

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  virtual QCoro::Task<> setReleaseMode(ReleaseMode mode) = 0;
  // 0.0 (silent) to 1.0.
  virtual QCoro::Task<> setVolume(double volume) = 0;
  virtual QCoro::Task<> setAudioContext(AudioContext context) = 0;
  // Sets `source` and plays it at `volume`; completes once playback has started.
  virtual QCoro::Task<> play(AudioSource source, double volume) = 0;
  virtual QCoro::Task<> pause() = 0;
  virtual QCoro::Task<> stop() = 0;
  // Stops and frees what the platform holds for the player; a later play sets its source anew.
  virtual QCoro::Task<> release() = 0;
  // Releases the player for good; no operation may follow.
  virtual QCoro::Task<> dispose() = 0;
  // Calls `listener` each time a clip has played to its end (and the player stopped there).
  virtual Subscription onPlayerComplete(std::function<void()> listener) = 0;
};

// Published by the plug-in; each call gives a new, independent player.
class AudioPlayerService {
 public:
  virtual ~AudioPlayerService() = default;
  virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
};

}  // namespace mirabo::plugins
