/*
 * Hands out audio players. When the engine has a registered audio service, the player comes from
 * that service; otherwise a local fallback is returned. The fallback throws MissingPluginException
 * for each operation, naming it, except dispose, which completes, and onPlayerComplete, which
 * returns an empty Subscription.
 */
#include "new_audio_player.h"

#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_call.h>

namespace mirabo::app {
namespace {

using plugins::AudioContext;
using plugins::AudioSource;
using plugins::ReleaseMode;
using plugins::Subscription;

class UnavailableAudioPlayer final : public plugins::AudioPlayer {
 public:
  QCoro::Task<> setReleaseMode(ReleaseMode) override { return missing("setReleaseMode"); }
  QCoro::Task<> setVolume(double) override { return missing("setVolume"); }
  QCoro::Task<> setAudioContext(AudioContext) override { return missing("setAudioContext"); }
  QCoro::Task<> play(AudioSource, double) override { return missing("play"); }
  QCoro::Task<> pause() override { return missing("pause"); }
  QCoro::Task<> stop() override { return missing("stop"); }
  QCoro::Task<> release() override { return missing("release"); }
  // Nothing was ever held, so there is nothing to free.
  QCoro::Task<> dispose() override { co_return; }
  Subscription onPlayerComplete(std::function<void()>) override { return {}; }

 private:
  // Because of the co_return this is a coroutine, so the exception is stored in the task and
  // thrown where the caller awaits it.
  static QCoro::Task<> missing(const char* operation) {
    throw engine::MissingPluginException(plugins::kAudioPlayerService, operation);
    co_return;
  }
};

}  // namespace

std::unique_ptr<plugins::AudioPlayer> newAudioPlayer() {
  // The service is looked up on each call, so a service registered later is used by the next
  // player.
  if (auto service = engine::Binding::instance().service<plugins::AudioPlayerService>(plugins::kAudioPlayerService)) {
    return service->createPlayer();
  }
  return std::make_unique<UnavailableAudioPlayer>();
}

}  // namespace mirabo::app
