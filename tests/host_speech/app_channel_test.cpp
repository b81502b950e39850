// The app channel over the engine's messenger, as the application module meets it: the reply
// for each kind of call against a voice double, and the real espeak-ng voice behind it.
#include <gtest/gtest.h>

#include <optional>

#include <mirabo/engine/qt_messenger.h>

#include "app_channel.h"
#include "event_loop.h"
#include "speech_voice_double.h"

namespace mirabo::host {
namespace {

using engine::EncodableValue;
using engine::MethodError;
using engine::MethodNotImplemented;
using engine::MethodReply;
using mirabo::testing::waitUntil;
using testing::SpeechVoiceDouble;
using testing::VoiceLog;
using Answer = SpeechVoiceDouble::Answer;

// Expected replies are compared with MethodReply's ==, so the error codes and message texts here
// are part of what is tested.
const MethodReply kSuccess = EncodableValue();
const MethodReply kNotImplemented = MethodNotImplemented{};
const MethodReply kTtsFailed = MethodError{"TTS_FAILED", "eSpeak NG could not speak the text.", {}};
const MethodReply kInvalidText = MethodError{"INVALID_TEXT", "The speech text is invalid.", {}};
const MethodReply kTtsUnavailable = MethodError{"TTS_UNAVAILABLE", "The eSpeak NG speech engine is unavailable.", {}};

// The application module's end of the channel.
class ModuleSide {
 public:
  explicit ModuleSide(engine::BinaryMessenger& messenger) : channel_(messenger, kAppChannelName) {}

  // The reply lands in a shared slot captured by the callback, so the caller can poll it after
  // send returns and the slot lives as long as either side holds it.
  std::shared_ptr<std::optional<MethodReply>> send(const std::string& method, const EncodableValue& arguments) {
    auto reply = std::make_shared<std::optional<MethodReply>>();
    channel_.invokeMethod(method, arguments, [reply](const MethodReply& value) { *reply = value; });
    return reply;
  }

  // If no reply arrives in time, the failure names the method and a default-constructed reply is
  // returned so the caller's comparison still runs instead of reading an empty optional.
  MethodReply call(const std::string& method, const EncodableValue& arguments) {
    auto reply = send(method, arguments);
    EXPECT_TRUE(waitUntil([&] { return reply->has_value(); })) << method;
    return reply->value_or(MethodReply{});
  }

 private:
  engine::MethodChannel channel_;
};

struct CallCase {
  const char* name;
  std::string method;
  EncodableValue arguments;
  // How the voice double answers a speak request; Refused yields TTS_FAILED, while Held keeps the
  // start callback in the log until the test calls it.
  Answer answer;
  MethodReply expected;
  std::optional<std::string> spoken;  // none: the voice is never asked
};

class AppChannelCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(AppChannelCall, AnswersAndSpeaks) {
  const CallCase& c = GetParam();
  engine::QtMessenger messenger;
  auto log = std::make_shared<VoiceLog>();
  // The channel must stay alive for the call; destroying it also destroys the voice, as
  // TheVoiceGoesWithTheChannel shows.
  auto channel = createAppChannel(messenger, std::make_unique<SpeechVoiceDouble>(log, c.answer));

  EXPECT_EQ(ModuleSide(messenger).call(c.method, c.arguments), c.expected);
  if (c.spoken) {
    EXPECT_EQ(log->texts, std::vector<std::string>{*c.spoken});
  } else {
    EXPECT_TRUE(log->texts.empty());
  }
}

// Non-text arguments and empty text succeed without the voice being asked; the five malformed
// UTF-8 cases give INVALID_TEXT without the voice being asked; method names match
// case-sensitively, and unknown methods get not-implemented; in Refused the text still reaches the
// voice before the failure.
INSTANTIATE_TEST_SUITE_P(
    Calls, AppChannelCall,
    ::testing::Values(
        CallCase{"AbsentArgument", "speakWord", EncodableValue(), Answer::Started, kSuccess, std::nullopt},
        CallCase{"NumberArgument", "speakWord", EncodableValue(42), Answer::Started, kSuccess, std::nullopt},
        CallCase{"ListArgument", "speakWord", EncodableValue(engine::EncodableList{EncodableValue("cat")}),
                 Answer::Started, kSuccess, std::nullopt},
        CallCase{"EmptyText", "speakWord", EncodableValue(""), Answer::Started, kSuccess, std::nullopt},
        CallCase{"LatinText", "speakWord", EncodableValue("cat"), Answer::Started, kSuccess, "cat"},
        // Burmese, spaces and markup-like characters reach the voice byte for byte.
        CallCase{"BurmeseText", "speakWord", EncodableValue("ကြောင်"), Answer::Started, kSuccess,
                 "\xE1\x80\x80\xE1\x80\xBC\xE1\x80\xB1\xE1\x80\xAC\xE1\x80\x84\xE1\x80\xBA"},
        CallCase{"TextWithMarkupCharacters", "speakWord", EncodableValue(" a <b> & c "), Answer::Started, kSuccess,
                 " a <b> & c "},
        CallCase{"Refused", "speakWord", EncodableValue("cat"), Answer::Refused, kTtsFailed, "cat"},
        CallCase{"TruncatedSequence", "speakWord", EncodableValue(std::string("\xE1\x80")), Answer::Started,
                 kInvalidText, std::nullopt},
        CallCase{"BadContinuationByte", "speakWord", EncodableValue(std::string("ab\xC3\x28")), Answer::Started,
                 kInvalidText, std::nullopt},
        CallCase{"OverlongEncoding", "speakWord", EncodableValue(std::string("\xC0\xAF")), Answer::Started,
                 kInvalidText, std::nullopt},
        CallCase{"EncodedSurrogate", "speakWord", EncodableValue(std::string("\xED\xA0\x80")), Answer::Started,
                 kInvalidText, std::nullopt},
        CallCase{"BeyondUnicode", "speakWord", EncodableValue(std::string("\xF4\x90\x80\x80")), Answer::Started,
                 kInvalidText, std::nullopt},
        CallCase{"CloseApp", "closeApp", EncodableValue(), Answer::Started, kNotImplemented, std::nullopt},
        CallCase{"SaveImage", "saveImage", EncodableValue("data:image/png;base64,AAAA"), Answer::Started,
                 kNotImplemented, std::nullopt},
        CallCase{"MethodNameIsExact", "SpeakWord", EncodableValue("cat"), Answer::Started, kNotImplemented,
                 std::nullopt}),
    [](const ::testing::TestParamInfo<CallCase>& test) { return std::string(test.param.name); });

// With no voice, only text that would have been spoken fails; empty text and an absent argument
// succeed, as they do when a voice is present.
TEST(AppChannelWithoutVoice, TextIsUnavailableAndSilenceStillSucceeds) {
  engine::QtMessenger messenger;
  auto channel = createAppChannel(messenger, nullptr);
  ModuleSide module(messenger);
  EXPECT_EQ(module.call("speakWord", "cat"), kTtsUnavailable);
  EXPECT_EQ(module.call("speakWord", ""), kSuccess);
  EXPECT_EQ(module.call("speakWord", EncodableValue()), kSuccess);
  EXPECT_EQ(module.call("closeApp", EncodableValue()), kNotImplemented);
}

TEST(AppChannelSpeech, TheAnswerWaitsForSpeakingToStart) {
  engine::QtMessenger messenger;
  auto log = std::make_shared<VoiceLog>();
  auto channel = createAppChannel(messenger, std::make_unique<SpeechVoiceDouble>(log, Answer::Held));
  ModuleSide module(messenger);

  auto reply = module.send("speakWord", "cat");
  // With Answer::Held the double keeps the start callback in log->waiting without calling it.
  ASSERT_TRUE(waitUntil([&] { return log->waiting.size() == 1; }));
  // Several rounds of posted events give the channel every chance to answer early; the reply must
  // still be missing because speaking has not been reported as started.
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(reply->has_value());
  // Reporting a start of true is what releases the success reply.
  log->waiting.front()(true);
  ASSERT_TRUE(waitUntil([&] { return reply->has_value(); }));
  EXPECT_EQ(**reply, kSuccess);
}

TEST(AppChannelSpeech, TheVoiceGoesWithTheChannel) {
  engine::QtMessenger messenger;
  auto log = std::make_shared<VoiceLog>();
  auto channel = createAppChannel(messenger, std::make_unique<SpeechVoiceDouble>(log, Answer::Started));
  EXPECT_FALSE(log->destroyed);
  // The double's destructor sets destroyed, so this shows that the channel owns the voice.
  channel.reset();
  EXPECT_TRUE(log->destroyed);
}

// The system's voice on espeak-ng, playing through the default sound device, or into
// nothing on a machine without one: answers arrive and nothing hangs.
TEST(AppChannelWithTheSystemVoice, SpeaksAndAnswers) {
  engine::QtMessenger messenger;
  // Unlike the tests above, no voice is passed here.
  auto channel = createAppChannel(messenger);
  ModuleSide module(messenger);

  EXPECT_EQ(module.call("speakWord", "cat"), kSuccess);
  EXPECT_EQ(module.call("speakWord", "ကြောင်"), kSuccess);
  // A lone 0xC3 lead byte with nothing after it is invalid UTF-8.
  EXPECT_EQ(module.call("speakWord", std::string("\xC3")), kInvalidText);
  EXPECT_EQ(module.call("saveImage", "x"), kNotImplemented);

  // Sent without waiting, so the second request arrives while the first is still in progress; both
  // callers must still get success.
  auto first = module.send("speakWord", "The cat sat on the mat and looked at the bird.");
  auto second = module.send("speakWord", "two");
  ASSERT_TRUE(waitUntil([&] { return first->has_value() && second->has_value(); }));
  EXPECT_EQ(**first, kSuccess);
  EXPECT_EQ(**second, kSuccess);

  // Gone while a word is still being synthesised: the caller still gets its answer.
  auto last = module.send("speakWord", "The cat sat on the mat and looked at the bird.");
  // One round of posted events delivers the call to the handler, so the reset below meets work
  // already under way and not a call still waiting to be delivered.
  QCoreApplication::sendPostedEvents();  // the call reaches the host's handler
  channel.reset();
  ASSERT_TRUE(waitUntil([&] { return last->has_value(); }));
  EXPECT_EQ(**last, kSuccess);
}

}  // namespace
}  // namespace mirabo::host
