// The espeak-ng voice with real synthesis, playing into a recording output: what is heard,
// which word a newer one cuts off, and that the voice falls silent when it goes.
#include <gtest/gtest.h>

#include <optional>

#include "audio_output_double.h"
#include "event_loop.h"
#include "sound_measure.h"
#include "speech/espeak_voice.h"

namespace mirabo::host {
namespace {

using mirabo::testing::waitUntil;
using testing::AudioOutputDouble;
using testing::OutputLog;

const std::string kSentence = "The cat sat on the mat and looked at the bird for a long long time.";

class EspeakVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto synthesizer = EspeakSynthesizer::create("");
    ASSERT_NE(synthesizer, nullptr);
    voice.emplace(std::move(synthesizer), std::make_unique<AudioOutputDouble>(log));
  }

  // Speaks `text` and returns the slot that receives its start report.
  std::shared_ptr<std::optional<bool>> speak(const std::string& text) {
    auto started = std::make_shared<std::optional<bool>>();
    voice->speak(text, [started](bool value) { *started = value; });
    return started;
  }

  // Speaks `text` alone and returns the sound it makes.
  Sound soundOf(const std::string& text) {
    auto started = speak(text);
    EXPECT_TRUE(waitUntil([&] { return started->has_value(); }));
    EXPECT_EQ(*started, std::optional<bool>(true));
    return log->played.empty() ? Sound{} : log->played.back();
  }

  // espeak-ng varies a text's samples a little from one time to the next, so a sound is
  // recognised by its length: the sentence lasts ten times as long as the word.
  static bool sameLength(const Sound& a, const Sound& b) {
    const double ratio = testing::durationSeconds(a) / testing::durationSeconds(b);
    return ratio > 0.75 && ratio < 1.33;
  }

  std::shared_ptr<OutputLog> log = std::make_shared<OutputLog>();
  std::optional<EspeakVoice> voice;
};

TEST_F(EspeakVoiceTest, AWordIsHeardOnceStarted) {
  auto started = speak("cat");
  EXPECT_FALSE(started->has_value()) << "synthesis runs on the worker, never inside speak()";
  ASSERT_TRUE(waitUntil([&] { return started->has_value(); }));
  EXPECT_TRUE(**started);
  ASSERT_EQ(log->played.size(), 1u);
  EXPECT_GT(testing::durationSeconds(log->played[0]), 0.15);
  EXPECT_LT(testing::durationSeconds(log->played[0]), 2.0);
  EXPECT_GT(testing::loudness(log->played[0]), 500.0);
  EXPECT_FALSE(log->cutOff(0));
}

TEST_F(EspeakVoiceTest, TwoQuickWordsLeaveOnlyTheSecondPlaying) {
  const Sound two = soundOf("two");
  const std::size_t before = log->played.size();

  auto first = speak(kSentence);
  auto second = speak("two");
  ASSERT_TRUE(waitUntil([&] { return first->has_value() && second->has_value(); }));
  // Both callers hear success: the first text was taken, then cut off.
  EXPECT_TRUE(**first);
  EXPECT_TRUE(**second);
  ASSERT_EQ(log->played.size(), before + 1) << "the first text never reaches the output";
  EXPECT_TRUE(sameLength(log->played.back(), two));
  EXPECT_FALSE(log->cutOff(log->played.size() - 1));
}

TEST_F(EspeakVoiceTest, ANewWordCutsOffOneAlreadyPlaying) {
  const Sound two = soundOf("two");
  const Sound sentence = soundOf(kSentence);
  ASSERT_FALSE(log->cutOff(log->played.size() - 1));

  auto second = speak("two");
  const std::size_t sentenceIndex = log->played.size() - 1;
  EXPECT_TRUE(log->cutOff(sentenceIndex)) << "cut off at once, before the new word is synthesised";
  ASSERT_TRUE(waitUntil([&] { return second->has_value(); }));
  EXPECT_EQ(log->played[sentenceIndex], sentence);
  ASSERT_FALSE(sameLength(sentence, two));
  EXPECT_TRUE(sameLength(log->played.back(), two));
  EXPECT_FALSE(log->cutOff(log->played.size() - 1));
}

TEST_F(EspeakVoiceTest, GoingAwayStopsSpeechAndAnswersTheWaitingCaller) {
  soundOf(kSentence);
  auto pending = speak(kSentence);  // still being synthesised
  voice.reset();
  EXPECT_TRUE(log->destroyed) << "the output, and with it the sound, goes with the voice";
  EXPECT_EQ(log->played.size(), 1u);
  EXPECT_EQ(*pending, std::optional<bool>(true));
}

}  // namespace
}  // namespace mirabo::host
