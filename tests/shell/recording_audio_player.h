// A test double of the audio service: players that record every operation in one shared
// log, complete at once, and fire playback-complete events when the test says so.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <mirabo/engine/method_call.h>
#include <mirabo/plugins/audio_player.h>

namespace mirabo::testing {

struct AudioCall {
  int player;          // creation order of the player, from 0
  std::string op;      // setReleaseMode, setVolume, setAudioContext, play, pause, stop, release, dispose
  QString source;      // play: the asset name or file path; setReleaseMode: "stop" or "loop"
  double volume = -1;  // play and setVolume
  bool operator==(const AudioCall&) const = default;
};

class RecordingAudioService final : public plugins::AudioPlayerService {
 public:
  std::unique_ptr<plugins::AudioPlayer> createPlayer() override;

  // Calls every playback-complete listener of `player` that is still subscribed.
  void complete(int player);
  int listenerCount(int player) const;

  // The calls of one player, or the plays of one player, in order.
  std::vector<AudioCall> callsOf(int player) const;
  std::vector<AudioCall> playsOf(int player) const;
  int count(int player, const std::string& op) const;
  // Forgets everything, so the next player made is number 0 again.
  void reset() {
    calls.clear();
    created = 0;
    listeners.clear();
  }

  std::vector<AudioCall> calls;
  int created = 0;
  // When set, play() of any player fails as a platform error.
  bool failPlays = false;
  std::map<int, std::map<int, std::function<void()>>> listeners;
};

}  // namespace mirabo::testing
