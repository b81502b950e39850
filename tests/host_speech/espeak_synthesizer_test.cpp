// Real espeak-ng synthesis, measured: words come out as audible sound of a word's length,
// and cancelled synthesis stops early.
#include <gtest/gtest.h>

#include "sound_measure.h"
#include "speech/espeak_synthesizer.h"

namespace mirabo::host {
namespace {

using testing::durationSeconds;
using testing::loudness;

// A cancellation check that never asks to stop, so synthesis runs to the end.
const auto never = [] { return false; };

// Silence measures 0; espeak-ng's speech sits in the thousands.
constexpr double kAudible = 500.0;

// On failure it records a test failure and returns an empty Sound, so the measurements that follow
// run on empty input instead of reading an empty optional.
Sound synthesize(EspeakSynthesizer& synthesizer, const std::string& text) {
  std::optional<Sound> sound = synthesizer.synthesize(text, never);
  EXPECT_TRUE(sound.has_value()) << text;
  return sound.value_or(Sound{});
}

struct WordCase {
  const char* name;
  std::string language;
  std::string text;
};

class SpokenWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(SpokenWord, IsAudibleForAsLongAsAWordTakes) {
  auto synthesizer = EspeakSynthesizer::create(GetParam().language);
  ASSERT_NE(synthesizer, nullptr);
  const Sound sound = synthesize(*synthesizer, GetParam().text);
  EXPECT_GT(sound.sampleRate, 0);
  // Between 0.15 and 2 seconds is taken as the length of a single spoken word.
  EXPECT_GT(durationSeconds(sound), 0.15);
  EXPECT_LT(durationSeconds(sound), 2.0);
  EXPECT_GT(loudness(sound), kAudible);
}

// The xx-zz case requires that a language with no voice still yields a synthesizer that speaks.
INSTANTIATE_TEST_SUITE_P(
    Words, SpokenWord,
    ::testing::Values(WordCase{"EnglishWithTheDefaultVoice", "", "cat"},
                      // Burmese is pronounced by the Burmese voice, on a system set to Burmese
                      // and on one set to anything else (rather than spelt letter by letter).
                      WordCase{"BurmeseWithTheBurmeseVoice", "my-mm", "ကြောင်"},
                      WordCase{"BurmeseOnADefaultSystem", "", "ကြောင်"},
                      WordCase{"BurmeseOnAnEnglishSystem", "en-us", "ပန်းသီး"},
                      WordCase{"EnglishOnAnEnglishSystem", "en-us", "apple"},
                      WordCase{"LanguageWithoutVoiceFallsBackToTheDefault", "xx-zz", "cat"}),
    [](const ::testing::TestParamInfo<WordCase>& test) { return std::string(test.param.name); });

TEST(EspeakSynthesizer, MyanmarScriptIsRecognised) {
  EXPECT_TRUE(containsMyanmarScript("ကြောင်"));
  EXPECT_TRUE(containsMyanmarScript("cat ကြောင်"));
  EXPECT_FALSE(containsMyanmarScript("cat"));
  EXPECT_FALSE(containsMyanmarScript("ไก่"));  // Thai is not Myanmar
  EXPECT_FALSE(containsMyanmarScript(""));
}

TEST(EspeakSynthesizer, LongerTextGivesLongerSpeech) {
  auto synthesizer = EspeakSynthesizer::create("");
  ASSERT_NE(synthesizer, nullptr);
  const Sound word = synthesize(*synthesizer, "cat");
  const Sound sentence = synthesize(*synthesizer, "The cat sat on the mat and looked at the bird.");
  // The ten-word sentence must last more than three times as long as the single word.
  EXPECT_GT(durationSeconds(sentence), 3 * durationSeconds(word));
  EXPECT_GT(loudness(sentence), kAudible);
}

TEST(EspeakSynthesizer, CancelledSynthesisStopsEarly) {
  auto synthesizer = EspeakSynthesizer::create("");
  ASSERT_NE(synthesizer, nullptr);
  const std::string text = "The cat sat on the mat and looked at the bird.";
  const Sound whole = synthesize(*synthesizer, text);

  // A check that is true from the first call cancels at once: the result is still a value, but
  // with no samples.
  const std::optional<Sound> before = synthesizer->synthesize(text, [] { return true; });
  ASSERT_TRUE(before.has_value());
  EXPECT_TRUE(before->samples.empty());

  int chunks = 0;
  // The check counts its own calls and turns true on the third, so only a small early part is
  // kept, which must be non-empty and under half of the whole sound.
  const std::optional<Sound> after = synthesizer->synthesize(text, [&chunks] { return ++chunks > 2; });
  ASSERT_TRUE(after.has_value());
  EXPECT_FALSE(after->samples.empty());
  EXPECT_LT(after->samples.size(), whole.samples.size() / 2);
}

TEST(EspeakSynthesizer, OneAtATimeForTheWholeProcess) {
  auto first = EspeakSynthesizer::create("");
  ASSERT_NE(first, nullptr);
  // While one synthesizer exists, create returns null; once the first is reset, a new one can be
  // made and it speaks.
  EXPECT_EQ(EspeakSynthesizer::create(""), nullptr);
  first.reset();
  auto second = EspeakSynthesizer::create("");
  ASSERT_NE(second, nullptr);
  EXPECT_GT(loudness(synthesize(*second, "cat")), kAudible);
}

}  // namespace
}  // namespace mirabo::host
