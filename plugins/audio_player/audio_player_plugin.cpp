/*
 * Publishes, under the audio-player service key, a service whose createPlayer hands out a fresh
 * QtAudioPlayer on each call.
 */
#include <memory>

#include <mirabo/plugins/audio_player.h>
#include <mirabo/plugins/registration.h>

#include "qt_audio_player.h"

namespace mirabo::plugins {
namespace {

class QtAudioPlayerService final : public AudioPlayerService {
 public:
  std::unique_ptr<AudioPlayer> createPlayer() override { return std::make_unique<QtAudioPlayer>(); }
};

}  // namespace

void registerAudioPlayerPlugin(engine::embedding::PluginRegistrar* registrar) {
  engine::embedding::registrarPublish(registrar, kAudioPlayerService, std::make_shared<QtAudioPlayerService>());
}

}  // namespace mirabo::plugins
