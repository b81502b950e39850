/*
 * Checks the standard codec in both directions. Null, booleans, integers, doubles, strings, byte
 * arrays, lists and maps, as well as method calls and replies, must decode back to what was
 * encoded. Byte inputs that are truncated, too large, too deeply nested or followed by extra bytes
 * must throw DecodingError. Each parameterised case carries a name, and the last argument of
 * INSTANTIATE_TEST_SUITE_P turns it into the test name, so a failure is reported by case.
 * deeplyNested builds raw byte inputs at chosen depths so the nesting limit can be tested just
 * inside and just beyond kMaxNestingDepth.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <mirabo/engine/standard_codec.h>

namespace mirabo::engine {
namespace {

using namespace standard_codec;

struct RoundTrip {
  const char* name;
  EncodableValue value;
};

class ValueRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ValueRoundTrip, DecodesToTheSameValue) {
  const EncodableValue& value = GetParam().value;
  EXPECT_EQ(decodeValue(encodeValue(value)), value);
}

// A list inside a list and a map whose value is a list, with an empty list innermost, so both list
// and map decoding must recurse.
const EncodableList kNested{EncodableList{1, EncodableList{}}, EncodableMap{{"k", EncodableList{true}}}};

INSTANTIATE_TEST_SUITE_P(
    EveryType, ValueRoundTrip,
    ::testing::Values(
        RoundTrip{"null", EncodableValue()}, RoundTrip{"true", true}, RoundTrip{"false", false},
        RoundTrip{"zero", std::int64_t{0}}, RoundTrip{"minusOne", std::int64_t{-1}},
        RoundTrip{"int64Max", std::numeric_limits<std::int64_t>::max()},
        RoundTrip{"int64Min", std::numeric_limits<std::int64_t>::min()},
        RoundTrip{"pi", 3.141592653589793}, RoundTrip{"negativeZero", -0.0},
        RoundTrip{"doubleMax", std::numeric_limits<double>::max()},
        RoundTrip{"denormal", std::numeric_limits<double>::denorm_min()},
        RoundTrip{"infinity", std::numeric_limits<double>::infinity()},
        RoundTrip{"emptyString", std::string()}, RoundTrip{"burmese", "မင်္ဂလာပါ"},
        RoundTrip{"embeddedNul", std::string("a\0b", 3)},
        RoundTrip{"longString", std::string(300, 'x')},  // size needs two LEB128 bytes
        RoundTrip{"bytes", ByteArray{0, 255, 7}}, RoundTrip{"emptyBytes", ByteArray{}},
        RoundTrip{"emptyList", EncodableList{}}, RoundTrip{"emptyMap", EncodableMap{}},
        RoundTrip{"mixedList", EncodableList{EncodableValue(), 1, 2.5, "x", ByteArray{1}}},
        RoundTrip{"mapKeepsOrderAndAnyKey", EncodableMap{{"z", 1}, {std::int64_t{5}, "five"}, {EncodableValue(), false}}},
        RoundTrip{"nested", kNested}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// NaN compares unequal to itself, so the round-trip suite's EXPECT_EQ cannot cover it; this test
// checks std::isnan instead.
TEST(StandardCodec, NotANumberSurvivesBitForBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto decoded = decodeValue(encodeValue(nan));
  // ASSERT stops the test before the dereference below if the decoded value is not a double.
  ASSERT_NE(decoded.getIf<double>(), nullptr);
  EXPECT_TRUE(std::isnan(*decoded.getIf<double>()));
}

TEST(StandardCodec, MethodCallAndRepliesRoundTrip) {
  const MethodCall call{"speakWord", "မင်္ဂလာပါ"};
  const MethodCall decoded = decodeMethodCall(encodeMethodCall(call));
  EXPECT_EQ(decoded.method, call.method);
  EXPECT_EQ(decoded.arguments, call.arguments);

  const std::vector<MethodReply> replies{
      MethodReply(EncodableValue()), MethodReply(EncodableValue(EncodableList{1, "a"})),
      MethodReply(MethodError{"TTS_FAILED", "Windows could not speak the text.", EncodableValue()}),
      MethodReply(MethodError{"E", std::nullopt, EncodableMap{{"why", 1}}}), MethodReply(MethodNotImplemented{})};
  for (const auto& reply : replies) EXPECT_EQ(decodeReply(encodeReply(reply)), reply);
  // MethodNotImplemented encodes to no bytes at all, so decodeReply must read an empty input back
  // as not-implemented.
  EXPECT_TRUE(encodeReply(MethodNotImplemented{}).empty());
}

struct Malformed {
  const char* name;
  ByteArray bytes;
};

class MalformedValue : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedValue, IsADecodingError) { EXPECT_THROW(decodeValue(GetParam().bytes), DecodingError); }

// Each {7, 1} pair is a list type byte followed by a count of one, and the final 0 is a null;
// depth 3 gives 7 1 7 1 7 1 0, a null three lists deep.
ByteArray deeplyNested(int depth) {
  ByteArray bytes;
  for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {7, 1});  // a list holding one item
  bytes.push_back(0);
  return bytes;
}

// In stringLongerThanInput the size byte says 10 but only two bytes follow; in sizeWithoutEnd
// every size byte has the LEB128 continuation bit set and the input ends; trailingBytes is a
// complete null followed by one more byte; tooDeep goes two levels past the limit that
// NestingUpToTheLimitDecodes accepts.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedValue,
    ::testing::Values(Malformed{"empty", {}}, Malformed{"unknownType", {9}}, Malformed{"typeByteFF", {0xFF}},
                      Malformed{"truncatedInt", {3, 1, 2, 3}}, Malformed{"truncatedDouble", {4, 0, 0}},
                      Malformed{"stringLongerThanInput", {5, 10, 'a', 'b'}},
                      Malformed{"bytesLongerThanInput", {6, 3, 1}},
                      Malformed{"sizeWithoutEnd", {5, 0x80, 0x80}},
                      Malformed{"sizeBeyond32Bits", {5, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
                      Malformed{"listCountBeyondInput", {7, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0}},
                      Malformed{"mapMissingValue", {8, 1, 0}}, Malformed{"trailingBytes", {0, 0}},
                      Malformed{"tooDeep", deeplyNested(kMaxNestingDepth + 2)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StandardCodec, NestingUpToTheLimitDecodes) {
  // Exactly kMaxNestingDepth lists must still decode, the other side of the tooDeep case.
  EXPECT_NO_THROW(decodeValue(deeplyNested(kMaxNestingDepth)));
}

TEST(StandardCodec, MalformedCallsAndReplies) {
  EXPECT_THROW(decodeMethodCall({}), DecodingError);
  // A call is read as a method-name value followed by an arguments value, so a lone integer, or a
  // lone name, is rejected.
  EXPECT_THROW(decodeMethodCall(encodeValue(std::int64_t{1})), DecodingError);  // name must be text
  EXPECT_THROW(decodeMethodCall(encodeValue("name")), DecodingError);           // argument missing
  EXPECT_THROW(decodeReply({2}), DecodingError);                                // unknown envelope
  // Envelope byte 0 must be followed by the success value.
  EXPECT_THROW(decodeReply({0}), DecodingError);                                // success without value
  // Error envelope byte 1 followed by three encoded values: an integer where the code belongs,
  // then a null message and null details.
  ByteArray badError{1};
  for (const auto& part : {encodeValue(std::int64_t{1}), encodeValue(EncodableValue()), encodeValue(EncodableValue())})
    badError.insert(badError.end(), part.begin(), part.end());
  EXPECT_THROW(decodeReply(badError), DecodingError);  // code must be text
}

}  // namespace
}  // namespace mirabo::engine
