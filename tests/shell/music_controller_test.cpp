/*
 * Tests MusicController, which runs a greeting player (0) and a looping music player (1) through a
 * recording audio service published on the binding. Each controller gets a ManualClock delay, so
 * the 5 s gap after a greeting passes only when the test advances the clock, and audio->complete
 * ends the current greeting as a player would. Tests compare each player's recorded calls, the
 * greetings played, listener counts and the playing and muted flags across starting, pausing,
 * muting, lifecycle changes, a failed play and disposal.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mirabo/engine/binding.h>

#include "event_loop.h"
#include "platform_recorder.h"
#include "manual_clock.h"
#include "recording_audio_player.h"
#include "shell/music_controller.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using engine::AppLifecycleState;
using testing::AudioCall;
using testing::pump;
using testing::runVoidTask;

// The recording service numbers players in the order they are created: greeting first, then music.
constexpr int kHello = 0;
constexpr int kMusic = 1;

class MusicControllerTest : public ::testing::Test {
 protected:
  MusicControllerTest() {
    // Published before any controller exists, so the controller's players are made on the
    // recording service.
    binding.publish(plugins::kAudioPlayerService, audio);
    QFile file(musicFile);
    // An empty file is enough for the controller to treat the music file as present.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  }

  std::unique_ptr<MusicController> controller(bool withMusicFile = true) {
    // Passing nullopt gives the controller no music path at all.
    return std::make_unique<MusicController>(withMusicFile ? std::optional(musicFile) : std::nullopt, clock.delay());
  }
  // The clock only completes the waits; their waiters resume on the event loop, so the pump lets
  // the next greeting actually start.
  void advance(std::chrono::milliseconds step) {
    clock.advance(step);
    pump(10ms);
  }
  // Collects the source of each greeting play in order.
  std::vector<QString> greetings() const {
    std::vector<QString> out;
    for (const auto& call : audio->playsOf(kHello)) out.push_back(call.source);
    return out;
  }

  engine::Binding binding{"unused"};
  testing::PlatformRecorder platform{binding.messenger()};
  std::shared_ptr<testing::RecordingAudioService> audio = std::make_shared<testing::RecordingAudioService>();
  testing::ManualClock clock;
  QTemporaryDir folder;
  QString musicFile = folder.filePath("bgmusic.mp3");
};

// Each player is set up with audio context, release mode and volume before play: the greeting at
// 1.0 with stop, the loop at 0.5 with loop.
TEST_F(MusicControllerTest, AStartSetsBothPlayersUpThenPlaysTheEnglishGreetingAndTheLoop) {
  auto music = controller();
  runVoidTask(music->playBackgroundMusic());

  EXPECT_TRUE(music->isMusicPlaying());
  const std::vector<AudioCall> hello{
      {kHello, "setAudioContext", {}, -1},
      {kHello, "setReleaseMode", "stop", -1},
      {kHello, "setVolume", {}, 1.0},
      {kHello, "play", "hello_eng.mp3", 1.0},
  };
  const std::vector<AudioCall> loop{
      {kMusic, "setAudioContext", {}, -1},
      {kMusic, "setReleaseMode", "loop", -1},
      {kMusic, "setVolume", {}, 0.5},
      {kMusic, "play", musicFile, 0.5},
  };
  EXPECT_EQ(audio->callsOf(kHello), hello);
  EXPECT_EQ(audio->callsOf(kMusic), loop);
  // A second start while playing does nothing.
  runVoidTask(music->playBackgroundMusic());
  // The call count is unchanged, so the second start sent nothing to either player.
  EXPECT_EQ(audio->calls.size(), hello.size() + loop.size());
}

// The gap is counted from the end of a greeting: after 4999 ms nothing new plays, at 5000 ms the
// Burmese greeting plays, and the greetings then alternate English, Burmese, English.
TEST_F(MusicControllerTest, GreetingsAlternateWithAGapAfterEachEnd) {
  auto music = controller();
  runVoidTask(music->playBackgroundMusic());

  audio->complete(kHello);
  advance(4999ms);
  EXPECT_EQ(greetings(), (std::vector<QString>{"hello_eng.mp3"}));
  advance(1ms);
  EXPECT_EQ(greetings(), (std::vector<QString>{"hello_eng.mp3", "hello_mm.mp3"}));
  audio->complete(kHello);
  advance(5s);
  EXPECT_EQ(greetings(), (std::vector<QString>{"hello_eng.mp3", "hello_mm.mp3", "hello_eng.mp3"}));
  EXPECT_EQ(audio->count(kMusic, "play"), 1);  // the loop is never restarted for a greeting
}

TEST_F(MusicControllerTest, APauseWithinTheGapCancelsTheGreetingEvenWhenANewStartFollows) {
  auto music = controller();
  runVoidTask(music->playBackgroundMusic());
  audio->complete(kHello);  // the Burmese greeting is now due in 5 s
  // The pause falls 2 s into the 5 s gap, before the Burmese greeting is due.
  advance(2s);

  runVoidTask(music->pauseBackgroundMusic());
  EXPECT_FALSE(music->isMusicPlaying());
  EXPECT_EQ(audio->count(kHello, "pause"), 1);
  EXPECT_EQ(audio->count(kMusic, "pause"), 1);
  // Pausing drops the greeting's completion listener; the new start adds exactly one back.
  EXPECT_EQ(audio->listenerCount(kHello), 0);
  runVoidTask(music->playBackgroundMusic());
  // Advancing 5 s moves past the old due time, but the new English greeting has not ended, so no
  // new gap has begun.
  advance(5s);

  // The new start played its own English greeting; the old schedule never played.
  EXPECT_EQ(greetings(), (std::vector<QString>{"hello_eng.mp3", "hello_eng.mp3"}));
  EXPECT_EQ(audio->listenerCount(kHello), 1);
}

// Muting only changes volumes, never pauses, and fires onMutedChanged once per toggle.
TEST_F(MusicControllerTest, MutingKeepsBothPlayersRunningSilentlyAndUnmutingRestoresTheVolumes) {
  auto music = controller();
  int changes = 0;
  music->onMutedChanged = [&] { ++changes; };
  runVoidTask(music->playBackgroundMusic());
  const std::size_t before = audio->calls.size();

  runVoidTask(music->toggleMusic());
  EXPECT_TRUE(music->isMusicMuted());
  EXPECT_EQ(changes, 1);
  // Only the calls made by the toggle are kept, by slicing from the count taken before it.
  const std::vector<AudioCall> muted(audio->calls.begin() + static_cast<long>(before), audio->calls.end());
  EXPECT_EQ(muted, (std::vector<AudioCall>{{kHello, "setVolume", {}, 0.0}, {kMusic, "setVolume", {}, 0.0}}));
  EXPECT_TRUE(music->isMusicPlaying());

  // Greetings go on at volume 0.0.
  audio->complete(kHello);
  advance(5s);
  ASSERT_EQ(audio->playsOf(kHello).size(), 2u);
  EXPECT_EQ(audio->playsOf(kHello).back().volume, 0.0);

  const std::size_t beforeUnmute = audio->calls.size();
  runVoidTask(music->toggleMusic());
  EXPECT_EQ(changes, 2);
  const std::vector<AudioCall> unmuted(audio->calls.begin() + static_cast<long>(beforeUnmute), audio->calls.end());
  EXPECT_EQ(unmuted, (std::vector<AudioCall>{{kHello, "setVolume", {}, 1.0}, {kMusic, "setVolume", {}, 0.5}}));
}

// A start while muted is ignored; the first unmute then does a full start with the English
// greeting and the loop.
TEST_F(MusicControllerTest, StartingWhileMutedDoesNothingAndTheFirstUnmuteStartsAfresh) {
  auto music = controller();
  runVoidTask(music->toggleMusic());
  runVoidTask(music->playBackgroundMusic());
  EXPECT_FALSE(music->isMusicPlaying());
  EXPECT_EQ(audio->count(kHello, "play"), 0);

  runVoidTask(music->toggleMusic());
  EXPECT_TRUE(music->isMusicPlaying());
  EXPECT_EQ(greetings(), (std::vector<QString>{"hello_eng.mp3"}));
  EXPECT_EQ(audio->count(kMusic, "play"), 1);
}

// Going inactive after the Burmese greeting releases both players; resuming restarts with English
// instead of going on with the order, and plays the loop a second time.
TEST_F(MusicControllerTest, GoingInactiveReleasesBothAndResumingStartsAgainWithTheEnglishGreeting) {
  auto music = controller();
  runVoidTask(music->playBackgroundMusic());
  audio->complete(kHello);
  advance(5s);  // the Burmese greeting played; the English one is next

  music->didChangeAppLifecycleState(AppLifecycleState::inactive);
  pump(10ms);
  EXPECT_EQ(audio->count(kHello, "release"), 1);
  EXPECT_EQ(audio->count(kMusic, "release"), 1);
  EXPECT_FALSE(music->isMusicPlaying());
  // While inactive nothing starts.
  runVoidTask(music->playBackgroundMusic());
  EXPECT_FALSE(music->isMusicPlaying());

  music->didChangeAppLifecycleState(AppLifecycleState::resumed);
  ASSERT_TRUE(testing::waitUntil([&] { return music->isMusicPlaying(); }));
  // Full screen is asked for again.
  EXPECT_TRUE(testing::waitUntil([&] { return !platform.named(engine::platform_methods::kSetSystemUiMode).empty(); }));
  EXPECT_EQ(greetings(), (std::vector<QString>{"hello_eng.mp3", "hello_mm.mp3", "hello_eng.mp3"}));
  EXPECT_EQ(audio->count(kMusic, "play"), 2);
  pump(20ms);  // the full-screen request that resuming sends is answered
}

// Each case builds its own controller; with a lesson open, or while muted, a hidden then resumed
// cycle does no player setup at all.
TEST_F(MusicControllerTest, ResumingDuringALessonOrWhileMutedStartsNothing) {
  for (const bool lesson : {true, false}) {
    SCOPED_TRACE(lesson ? "lesson open" : "muted");
    audio->reset();  // the new controller's players are 0 and 1 again
    auto music = controller();
    if (lesson) {
      music->setLessonOpen(true);
    } else {
      runVoidTask(music->toggleMusic());
    }
    music->didChangeAppLifecycleState(AppLifecycleState::hidden);
    music->didChangeAppLifecycleState(AppLifecycleState::resumed);
    pump(20ms);
    EXPECT_FALSE(music->isMusicPlaying());
    EXPECT_EQ(audio->count(kHello, "play") + audio->count(kMusic, "play") + audio->count(kHello, "setAudioContext"), 0);
  }
}

// One case removes the file from the given folder and the other gives no path; either way only the
// greeting plays, and an unmute still sets music volume 0.5 without playing another greeting.
TEST_F(MusicControllerTest, WithoutAMusicFileOnlyTheGreetingsPlayAndMutingStillWorks) {
  for (const bool folderGiven : {true, false}) {
    SCOPED_TRACE(folderGiven ? "file missing" : "no shared folder");
    audio->reset();
    if (folderGiven) QFile::remove(musicFile);
    auto music = controller(folderGiven);
    runVoidTask(music->playBackgroundMusic());
    EXPECT_TRUE(music->isMusicPlaying());
    EXPECT_EQ(audio->count(kMusic, "play"), 0);
    EXPECT_EQ(audio->playsOf(kHello).size(), 1u);

    runVoidTask(music->toggleMusic());
    runVoidTask(music->toggleMusic());
    EXPECT_EQ(audio->calls.back(), (AudioCall{kMusic, "setVolume", {}, 0.5}));
    EXPECT_EQ(audio->playsOf(kHello).size(), 1u);
  }
}

// With failPlays set the PlatformException passes out through runVoidTask, and the controller must
// not report playing afterwards.
TEST_F(MusicControllerTest, AFailedStartLeavesTheMusicNotPlaying) {
  auto music = controller();
  audio->failPlays = true;
  EXPECT_THROW(runVoidTask(music->playBackgroundMusic()), engine::PlatformException);
  EXPECT_FALSE(music->isMusicPlaying());
}

// Disposing removes the greeting listener and disposes the greeting player just before the music
// player, as the last two recorded calls.
TEST_F(MusicControllerTest, DisposingCancelsTheGreetingSubscriptionAndDisposesHelloThenMusic) {
  auto music = controller();
  runVoidTask(music->playBackgroundMusic());
  music->dispose();
  pump(10ms);
  EXPECT_EQ(audio->listenerCount(kHello), 0);
  ASSERT_GE(audio->calls.size(), 2u);
  EXPECT_EQ(audio->calls[audio->calls.size() - 2], (AudioCall{kHello, "dispose", {}, -1}));
  EXPECT_EQ(audio->calls.back(), (AudioCall{kMusic, "dispose", {}, -1}));
}

}  // namespace
}  // namespace mirabo::app
