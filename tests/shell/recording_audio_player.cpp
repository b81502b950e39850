/*
 * Implements the recording service's players. Each operation appends an AudioCall, tagged with the
 * player's creation number, to the service's shared log and then completes at once; play throws
 * after logging when failPlays is set. Completion listeners are stored in the service under the
 * player's number and a per-player key, so complete() can fire them and a cancelled Subscription
 * can remove them.
 */
#include "recording_audio_player.h"

namespace mirabo::testing {
namespace {

using plugins::AudioContext;
using plugins::AudioSource;
using plugins::ReleaseMode;
using plugins::Subscription;

class RecordingPlayer final : public plugins::AudioPlayer {
 public:
  RecordingPlayer(RecordingAudioService& service, int id) : service_(service), id_(id) {}

  QCoro::Task<> setReleaseMode(ReleaseMode mode) override {
    record("setReleaseMode", mode == ReleaseMode::loop ? "loop" : "stop");
    co_return;
  }
  QCoro::Task<> setVolume(double volume) override {
    record("setVolume", {}, volume);
    co_return;
  }
  QCoro::Task<> setAudioContext(AudioContext) override {
    record("setAudioContext");
    co_return;
  }
  QCoro::Task<> play(AudioSource source, double volume) override {
    record("play", source.path, volume);
    // The call is logged before the throw, so a failed play still appears in playsOf.
    if (service_.failPlays) throw engine::PlatformException(engine::MethodError{"PLAY_FAILED", "no device", {}});
    co_return;
  }
  QCoro::Task<> pause() override {
    record("pause");
    co_return;
  }
  QCoro::Task<> stop() override {
    record("stop");
    co_return;
  }
  QCoro::Task<> release() override {
    record("release");
    co_return;
  }
  QCoro::Task<> dispose() override {
    record("dispose");
    co_return;
  }
  Subscription onPlayerComplete(std::function<void()> listener) override {
    // next_ is per player, so keys are unique only within one player's listener map.
    const int key = next_++;
    service_.listeners[id_][key] = std::move(listener);
    // The cancel closure keeps a pointer to the service, not to the player, so cancelling still
    // works after the player is destroyed, as long as the service lives.
    return Subscription([service = &service_, id = id_, key] { service->listeners[id].erase(key); });
  }

 private:
  // A volume of -1 and an empty source mark operations that carry neither.
  void record(const std::string& op, const QString& source = {}, double volume = -1) {
    service_.calls.push_back({id_, op, source, volume});
  }

  RecordingAudioService& service_;
  int id_;
  int next_ = 0;
};

}  // namespace

std::unique_ptr<plugins::AudioPlayer> RecordingAudioService::createPlayer() {
  // Players are numbered 0, 1, … in creation order. The home page's first two players are kHello
  // and kMusic.
  return std::make_unique<RecordingPlayer>(*this, created++);
}

void RecordingAudioService::complete(int player) {
  // The loop runs over a copy, so listeners that subscribe or cancel during the loop do not
  // disturb it. The count check skips any listener cancelled by an earlier one in the same round.
  const auto current = listeners[player];
  for (const auto& [key, listener] : current) {
    if (listeners[player].count(key) != 0) listener();
  }
}

int RecordingAudioService::listenerCount(int player) const {
  auto it = listeners.find(player);
  // find keeps this const, and an unknown player counts as 0.
  return it == listeners.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<AudioCall> RecordingAudioService::callsOf(int player) const {
  std::vector<AudioCall> out;
  for (const auto& call : calls)
    if (call.player == player) out.push_back(call);
  return out;
}

std::vector<AudioCall> RecordingAudioService::playsOf(int player) const {
  std::vector<AudioCall> out;
  for (const auto& call : calls)
    if (call.player == player && call.op == "play") out.push_back(call);
  return out;
}

int RecordingAudioService::count(int player, const std::string& op) const {
  int n = 0;
  // Each matching call adds the bool as 0 or 1.
  for (const auto& call : calls) n += call.player == player && call.op == op;
  return n;
}

}  // namespace mirabo::testing
