// Creating and releasing the speech voice: the double shows the calls, the real SAPI voice
// of the system (Wine's, here) shows that creation works where SAPI exists.
#include <gtest/gtest.h>

#include <objbase.h>

#include <mirabo/engine/standard_codec.h>

#include "app_channel.h"
#include "speech_voice.h"
#include "voice_double.h"

namespace mirabo::host {
namespace {

using testing::VoiceDouble;

TEST(ReleaseSpeechVoice, PurgesSpeechThenReleasesAndClears) {
  VoiceDouble voice;
  voice.AddRef();  // the host's reference, on top of the test's own
  ISpVoice* held = &voice;

  releaseSpeechVoice(held);

  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(voice.references, 1u);
  ASSERT_EQ(voice.speakCalls.size(), 1u);
  EXPECT_FALSE(voice.speakCalls[0].hasText);
  EXPECT_EQ(voice.speakCalls[0].flags, static_cast<DWORD>(SPF_PURGEBEFORESPEAK));
  EXPECT_FALSE(voice.speakCalls[0].wantsStreamNumber);
}

TEST(ReleaseSpeechVoice, LeavesNoVoiceAlone) {
  ISpVoice* none = nullptr;
  releaseSpeechVoice(none);
  EXPECT_EQ(none, nullptr);
}

class SystemVoice : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(SystemVoice, IsCreatedAtNormalRateAndFullVolumeAndAnswersTheHandler) {
  ISpVoice* voice = createSpeechVoice();
  ASSERT_NE(voice, nullptr) << "the system's SAPI voice could not be created";

  LONG rate = -99;
  USHORT volume = 0;
  if (SUCCEEDED(voice->GetRate(&rate))) {
    EXPECT_EQ(rate, 0);
  }
  if (SUCCEEDED(voice->GetVolume(&volume))) {
    EXPECT_EQ(volume, 100);
  }

  // Whatever this system's voice makes of the word, the handler answers exactly as Speak
  // itself does on a second try.
  std::optional<engine::MethodReply> reply;
  {
    engine::MethodResult result(
        [&](const engine::ByteArray& bytes) { reply = engine::standard_codec::decodeReply(bytes); });
    handleAppCall(voice, {"speakWord", engine::EncodableValue("cat")}, result);
  }
  ASSERT_TRUE(reply.has_value());
  const HRESULT direct = voice->Speak(L"cat", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  if (SUCCEEDED(direct)) {
    EXPECT_EQ(*reply, engine::MethodReply(engine::EncodableValue()));
  } else {
    EXPECT_EQ(*reply, engine::MethodReply(engine::MethodError{"TTS_FAILED", "Windows could not speak the text.", {}}));
  }

  releaseSpeechVoice(voice);
  EXPECT_EQ(voice, nullptr);
}

}  // namespace
}  // namespace mirabo::host
