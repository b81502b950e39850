// The app channel's call handler against a voice double: which calls speak, with what, and
// how each is answered on the wire.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <mirabo/engine/standard_codec.h>

#include "app_channel.h"
#include "voice_double.h"

namespace mirabo::host {
namespace {

using engine::EncodableValue;
using engine::MethodError;
using engine::MethodNotImplemented;
using engine::MethodReply;
using testing::VoiceDouble;

// Runs one call through the handler and decodes the answer as the application module does.
MethodReply answer(ISpVoice* voice, const std::string& method, const EncodableValue& arguments) {
  // Set by the reply callback; if the handler never answers, it stays empty and an empty
  // MethodReply is returned.
  std::optional<engine::ByteArray> bytes;
  int answers = 0;
  {
    // The result lives in its own scope, so checking the count again after it is destroyed shows
    // whether destroying it sends a reply of its own.
    engine::MethodResult result([&](const engine::ByteArray& reply) {
      bytes = reply;
      ++answers;
    });
    handleAppCall(voice, {method, arguments}, result);
    // The reply must arrive synchronously, inside handleAppCall, not later.
    EXPECT_EQ(answers, 1) << "answered before the handler returned";
  }
  EXPECT_EQ(answers, 1) << "answered exactly once";
  // Decoded with the standard codec, so expectations compare decoded replies rather than raw
  // bytes.
  return bytes ? engine::standard_codec::decodeReply(*bytes) : MethodReply{};
}

// Expected replies: an empty value for success, the not-implemented marker, and errors with a
// fixed code and message and no details.
const MethodReply kSuccess = EncodableValue();
const MethodReply kNotImplemented = MethodNotImplemented{};
const MethodReply kTtsFailed = MethodError{"TTS_FAILED", "Windows could not speak the text.", {}};
const MethodReply kInvalidText = MethodError{"INVALID_TEXT", "The speech text is invalid.", {}};
const MethodReply kTtsUnavailable = MethodError{"TTS_UNAVAILABLE", "Windows Speech API is unavailable.", {}};

struct CallCase {
  const char* name;
  std::string method;
  EncodableValue arguments;
  // What the double's Speak returns, so each case chooses how the voice answers.
  HRESULT speakResult;
  MethodReply expected;
  std::optional<std::wstring> spoken;  // none: Speak is never called
};

class AppChannelCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(AppChannelCall, AnswersAndSpeaks) {
  const CallCase& c = GetParam();
  VoiceDouble voice;
  // Every call starts with a fresh double, so its recorded Speak calls belong to this case alone.
  voice.speakResult = c.speakResult;

  EXPECT_EQ(answer(&voice, c.method, c.arguments), c.expected);

  // Non-string arguments, empty text, invalid UTF-8 and other method names must all be answered
  // without reaching Speak.
  if (!c.spoken) {
    EXPECT_TRUE(voice.speakCalls.empty());
    return;
  }
  ASSERT_EQ(voice.speakCalls.size(), 1u);
  const auto& call = voice.speakCalls.front();
  EXPECT_TRUE(call.hasText);
  EXPECT_EQ(call.text, *c.spoken);
  // Asynchronous, so speaking does not block the handler, and purging, so queued speech is dropped
  // before the new text.
  EXPECT_EQ(call.flags, static_cast<DWORD>(SPF_ASYNC | SPF_PURGEBEFORESPEAK));
  // The same flags as a raw number: SPF_ASYNC is 1 and SPF_PURGEBEFORESPEAK is 2, so 3 means
  // exactly these two.
  EXPECT_EQ(call.flags, 3u);
  // Speak is called without asking for a stream number.
  EXPECT_FALSE(call.wantsStreamNumber);
}

// The lambda at the end names each instance after its case. The cases show that any failing
// HRESULT, E_FAIL or E_NOTIMPL alike, becomes TTS_FAILED, while S_FALSE counts as success, and
// that method names must match exactly, case included.
INSTANTIATE_TEST_SUITE_P(
    Calls, AppChannelCall,
    ::testing::Values(
        CallCase{"AbsentArgument", "speakWord", EncodableValue(), S_OK, kSuccess, std::nullopt},
        CallCase{"NumberArgument", "speakWord", EncodableValue(42), S_OK, kSuccess, std::nullopt},
        CallCase{"ListArgument", "speakWord", EncodableValue(engine::EncodableList{EncodableValue("cat")}), S_OK,
                 kSuccess, std::nullopt},
        CallCase{"EmptyText", "speakWord", EncodableValue(""), S_OK, kSuccess, std::nullopt},
        CallCase{"LatinText", "speakWord", EncodableValue("cat"), S_OK, kSuccess, L"cat"},
        // Burmese goes through unchanged, text with spaces and markup-like characters too.
        CallCase{"BurmeseText", "speakWord", EncodableValue("ကြောင်"), S_OK, kSuccess,
                 L"\u1000\u103C\u1031\u102C\u1004\u103A"},
        CallCase{"TextWithMarkupCharacters", "speakWord", EncodableValue("a <b> & c"), S_OK, kSuccess,
                 L"a <b> & c"},
        CallCase{"SpeakRefused", "speakWord", EncodableValue("cat"), E_FAIL, kTtsFailed, L"cat"},
        CallCase{"SpeakNotImplemented", "speakWord", EncodableValue("cat"), E_NOTIMPL, kTtsFailed, L"cat"},
        CallCase{"SpeakSucceedsWithFalse", "speakWord", EncodableValue("cat"), S_FALSE, kSuccess, L"cat"},
        CallCase{"TruncatedUtf8", "speakWord", EncodableValue(std::string("\xC3")), S_OK, kInvalidText,
                 std::nullopt},
        CallCase{"BadContinuationByte", "speakWord", EncodableValue(std::string("ab\xC3\x28")), S_OK,
                 kInvalidText, std::nullopt},
        CallCase{"CloseApp", "closeApp", EncodableValue(), S_OK, kNotImplemented, std::nullopt},
        CallCase{"SaveImage", "saveImage", EncodableValue("data:image/png;base64,AAAA"), S_OK, kNotImplemented,
                 std::nullopt},
        CallCase{"MethodNameIsExact", "SpeakWord", EncodableValue("cat"), S_OK, kNotImplemented, std::nullopt}),
    [](const ::testing::TestParamInfo<CallCase>& test) { return std::string(test.param.name); });

// With no voice, text that needs speaking is unavailable, but empty or absent text still succeeds,
// so those arguments are settled before the voice is needed.
TEST(AppChannelWithoutVoice, TextIsUnavailableAndSilenceStillSucceeds) {
  EXPECT_EQ(answer(nullptr, "speakWord", EncodableValue("cat")), kTtsUnavailable);
  EXPECT_EQ(answer(nullptr, "speakWord", EncodableValue("")), kSuccess);
  EXPECT_EQ(answer(nullptr, "speakWord", EncodableValue()), kSuccess);
  EXPECT_EQ(answer(nullptr, "closeApp", EncodableValue()), kNotImplemented);
}

// The second word carries the purge flag, so it stops the first instead of queueing after it.
TEST(AppChannelSpeech, EachWordCutsOffTheOneBefore) {
  VoiceDouble voice;
  EXPECT_EQ(answer(&voice, "speakWord", EncodableValue("one")), kSuccess);
  EXPECT_EQ(answer(&voice, "speakWord", EncodableValue("two")), kSuccess);
  ASSERT_EQ(voice.speakCalls.size(), 2u);
  EXPECT_EQ(voice.speakCalls[1].text, L"two");
  EXPECT_TRUE(voice.speakCalls[1].flags & SPF_PURGEBEFORESPEAK);
  EXPECT_TRUE(voice.speakCalls[1].flags & SPF_ASYNC);
  // The handler holds no reference of its own.
  EXPECT_EQ(voice.references, 1u);
}

// Invalid input gives the same empty string as empty input.
TEST(Utf16FromUtf8, ConvertsValidTextAndRejectsTheRest) {
  const struct {
    std::string input;
    std::wstring expected;
  } cases[] = {
      {"", L""},
      {"word", L"word"},
      {"\xE1\x80\x80", L"\u1000"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},  // outside the basic plane: a surrogate pair
      {"\xC3", L""},
      {"\xC0\xAF", L""},        // overlong encoding of '/'
      {"\xED\xA0\x80", L""},    // an encoded surrogate
      {"\xFF", L""},
  };
  // The failure message prints the byte count rather than the input, which may be invalid UTF-8.
  for (const auto& c : cases) {
    EXPECT_EQ(utf16FromUtf8(c.input), c.expected) << "input of " << c.input.size() << " bytes";
  }
}

}  // namespace
}  // namespace mirabo::host
