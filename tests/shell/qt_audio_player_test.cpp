// The audio player on real Qt Multimedia (GStreamer). On a machine without a sound device
// it plays into a dummy sink; what is checked is what the module relies on: a play
// completes once playback runs, the end of a clip is reported, failures are typed.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_call.h>

#include "event_loop.h"
#include "qt_audio_player.h"
#include "shell/new_audio_player.h"

namespace mirabo::plugins {
namespace {

using namespace std::chrono_literals;
using testing::runVoidTask;
using testing::waitUntil;

class QtAudioPlayerTest : public ::testing::Test {
 protected:
  engine::Binding binding{MIRABO_SOURCE_DIR};
  QtAudioPlayer player;
};

TEST_F(QtAudioPlayerTest, PlaysAnAssetToItsEndAndReportsIt) {
  int completions = 0;
  Subscription subscription = player.onPlayerComplete([&] { ++completions; });
  runVoidTask(player.setReleaseMode(ReleaseMode::stop));
  runVoidTask(player.play(AudioSource::asset("hello_eng.mp3"), 0.0));
  ASSERT_TRUE(waitUntil([&] { return completions == 1; }, 15s));

  // After a release the same player plays again, here from a file path.
  runVoidTask(player.release());
  runVoidTask(player.play(AudioSource::file(QString(MIRABO_SOURCE_DIR) + "/assets/hello_mm.mp3"), 0.0));
  subscription.cancel();
  runVoidTask(player.stop());
  testing::pump(50ms);
  EXPECT_EQ(completions, 1);
}

TEST_F(QtAudioPlayerTest, AMissingOrUnreadableClipIsAPlatformError) {
  QTemporaryDir folder;
  const QString bogus = folder.filePath("noise.mp3");
  QFile file(bogus);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is not audio");
  file.close();
  EXPECT_THROW(runVoidTask(player.play(AudioSource::asset("no_such_clip.mp3"), 1.0)), engine::PlatformException);
  EXPECT_THROW(runVoidTask(player.play(AudioSource::asset("../CMakeLists.txt"), 1.0)), engine::PlatformException);
  EXPECT_THROW(runVoidTask(player.play(AudioSource::file(bogus), 1.0), 15s), engine::PlatformException);
}

TEST_F(QtAudioPlayerTest, SettingsAndPauseWorkAndADisposedPlayerRefusesFurtherWork) {
  runVoidTask(player.setAudioContext({}));
  runVoidTask(player.setReleaseMode(ReleaseMode::loop));
  runVoidTask(player.setVolume(0.5));
  runVoidTask(player.play(AudioSource::asset("main.mp3"), 0.0));
  runVoidTask(player.pause());
  // The same clip again starts from the beginning: the player has nothing new to load.
  runVoidTask(player.play(AudioSource::asset("main.mp3"), 0.0));
  runVoidTask(player.dispose());
  runVoidTask(player.dispose());  // twice is harmless
  EXPECT_THROW(runVoidTask(player.play(AudioSource::asset("main.mp3"), 0.0)), engine::PlatformException);
}

TEST(AudioService, WithoutARegisteredServiceEveryOperationIsAMissingPlugin) {
  engine::Binding binding{MIRABO_SOURCE_DIR};
  auto player = app::newAudioPlayer();
  EXPECT_THROW(runVoidTask(player->play(AudioSource::asset("main.mp3"), 1.0)), engine::MissingPluginException);
  EXPECT_THROW(runVoidTask(player->setVolume(1.0)), engine::MissingPluginException);
  EXPECT_THROW(runVoidTask(player->release()), engine::MissingPluginException);
  runVoidTask(player->dispose());
}

}  // namespace
}  // namespace mirabo::plugins
