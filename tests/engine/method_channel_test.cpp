/*
 * Tests MethodChannel over one QtMessenger: a host channel answers calls that a module channel of
 * the same name makes, and invokeMethod turns replies into values or exceptions. Covers how
 * success, error and not-implemented reach the caller, that replies come later through the event
 * loop, that each call gets one reply, how undecodable bytes are handled, and that a channel
 * unregisters when destroyed.
 */
#include <gtest/gtest.h>

#include <mirabo/engine/method_call.h>
#include <mirabo/engine/qt_messenger.h>

#include "event_loop.h"

namespace mirabo::engine {
namespace {

using namespace std::chrono_literals;
using testing::runTask;
using testing::waitUntil;

class MethodChannelTest : public ::testing::Test {
 protected:
  QtMessenger messenger;
  MethodChannel host{messenger, "test/channel"};
  MethodChannel module{messenger, "test/channel"};

  // Adapts a handler that answers by reference; the owned result is destroyed when the lambda
  // returns, so an answer that sends nothing leaves the call not implemented, as the drop case
  // below shows.
  void answerWith(std::function<void(const MethodCall&, MethodResult&)> answer) {
    host.setMethodCallHandler([answer](const MethodCall& call, std::unique_ptr<MethodResult> result) {
      answer(call, *result);
    });
  }
};

TEST_F(MethodChannelTest, RepliesReachTheCallerAsValuesOrExceptions) {
  answerWith([](const MethodCall& call, MethodResult& result) {
    if (call.method == "echo") result.success(call.arguments);
    else if (call.method == "fail") result.error("TTS_FAILED", "Windows could not speak the text.");
    else result.notImplemented();
  });

  // A map with non-ASCII text and a number must come back equal after encoding both ways.
  const EncodableValue argument = EncodableMap{{"word", "ကြောင်"}, {"n", 3}};
  EXPECT_EQ(runTask(invokeMethod(module, "echo", argument)), argument);

  try {
    runTask(invokeMethod(module, "fail"));
    FAIL() << "expected a PlatformException";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.error().code, "TTS_FAILED");
    EXPECT_EQ(e.error().message, "Windows could not speak the text.");
  }
  // A handler that calls notImplemented surfaces as MissingPluginException rather than
  // PlatformException.
  EXPECT_THROW(runTask(invokeMethod(module, "closeApp")), MissingPluginException);
}

TEST_F(MethodChannelTest, ChannelWithoutHandlerIsMissing) {
  MethodChannel other(messenger, "test/nobody");
  EXPECT_THROW(runTask(invokeMethod(other, "anything")), MissingPluginException);
}

TEST_F(MethodChannelTest, ReplyArrivesThroughTheEventLoopEvenWhenAnsweredAtOnce) {
  answerWith([](const MethodCall&, MethodResult& result) { result.success(1); });
  int replies = 0;
  module.invokeMethod("m", {}, [&](const MethodReply&) { ++replies; });
  EXPECT_EQ(replies, 0);  // never inside the call
  ASSERT_TRUE(waitUntil([&] { return replies == 1; }));
}

TEST_F(MethodChannelTest, EveryCallIsAnsweredExactlyOnce) {
  std::unique_ptr<MethodResult> kept;
  // "twice" answers two times, and "keep" moves the result out to answer after the handler has
  // returned.
  host.setMethodCallHandler([&kept](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == "twice") {
      result->success("first");
      result->success("second");
    } else if (call.method == "keep") {
      kept = std::move(result);
    }
    // "drop": the result goes out of scope unanswered.
  });

  std::vector<MethodReply> twice, dropped, keptReplies;
  module.invokeMethod("twice", {}, [&](const MethodReply& r) { twice.push_back(r); });
  module.invokeMethod("drop", {}, [&](const MethodReply& r) { dropped.push_back(r); });
  module.invokeMethod("keep", {}, [&](const MethodReply& r) { keptReplies.push_back(r); });
  ASSERT_TRUE(waitUntil([&] { return twice.size() == 1 && dropped.size() == 1 && kept; }));
  EXPECT_EQ(twice[0], MethodReply(EncodableValue("first")));
  // Only the first success reaches the caller, and a result destroyed unanswered replies as not
  // implemented.
  EXPECT_EQ(dropped[0], MethodReply(MethodNotImplemented{}));

  kept->error("LATE");
  kept.reset();
  ASSERT_TRUE(waitUntil([&] { return keptReplies.size() == 1; }));
  // More loop time shows that neither the reset after the late error nor the second success of
  // "twice" produced a further reply.
  testing::pump(50ms);
  ASSERT_EQ(keptReplies.size(), 1u);
  EXPECT_EQ(std::get<MethodError>(keptReplies[0]).code, "LATE");
  EXPECT_EQ(twice.size(), 1u);
}

TEST_F(MethodChannelTest, UndecodableBytesAreAnErrorNotACrash) {
  bool handlerRan = false;
  answerWith([&](const MethodCall&, MethodResult& result) {
    handlerRan = true;
    result.success();
  });
  std::optional<ByteArray> replyBytes;
  // Raw bytes the call decoder cannot read are answered with an error reply before any handler
  // runs.
  messenger.send("test/channel", ByteArray{5, 0xFF, 0xFF}, [&](const ByteArray& bytes) { replyBytes = bytes; });
  ASSERT_TRUE(waitUntil([&] { return replyBytes.has_value(); }));
  EXPECT_FALSE(handlerRan);
  EXPECT_EQ(std::get<MethodError>(standard_codec::decodeReply(*replyBytes)).code, "DECODING_ERROR");

  // A garbled reply reaches the caller as an error as well.
  messenger.setMessageHandler("test/garbled", [](const ByteArray&, BinaryReply reply) { reply(ByteArray{0, 9}); });
  MethodChannel garbled(messenger, "test/garbled");
  EXPECT_THROW(runTask(invokeMethod(garbled, "m")), PlatformException);
}

TEST_F(MethodChannelTest, DestroyedChannelRemovesItsHandler) {
  {
    MethodChannel temporary(messenger, "test/temporary");
    temporary.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult> r) { r->success(); });
  }
  // The earlier channel's destructor unregistered its handler, so a new channel of the same name
  // finds none.
  MethodChannel caller(messenger, "test/temporary");
  EXPECT_THROW(runTask(invokeMethod(caller, "m")), MissingPluginException);
}

}  // namespace
}  // namespace mirabo::engine
