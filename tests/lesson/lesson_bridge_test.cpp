/*
 * Table-driven checks of three lesson bridge helpers: trimWhiteSpace, readWebMessage, which turns
 * a JSON value posted by a document into a channel and message, and videoAddress, which picks the
 * address a video message may open. Each loop streams the case's text or name into the failure
 * output, so a failing row can be identified.
 */
#include <gtest/gtest.h>

#include "lesson/lesson_bridge.h"

namespace mirabo::app {
namespace {

using Json = nlohmann::ordered_json;

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAndByteOrderMarksAtBothEndsOnly) {
  struct Case {
    QString text;
    QString trimmed;
  };
  const std::vector<Case> cases = {
      {"  cat  ", "cat"},
      {"\t\n\r\v\f cat", "cat"},
      {QString::fromUtf16(u"\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\u0085ကြောင်\uFEFF"), "ကြောင်"},
      {"two  words", "two  words"},
      {QString::fromUtf16(u"\u200Bcat"), QString::fromUtf16(u"\u200Bcat")},  // zero-width space is not white space
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trimWhiteSpace(c.text), c.trimmed) << c.text.toStdString();
}

TEST(ReadWebMessage, OnlyObjectsCarryAMessageAndOtherMemberTypesBecomeTheirText) {
  // Only a JSON object yields a message; a string, a number, an array and null all give no value.
  EXPECT_FALSE(readWebMessage(Json("SpeakWordChannel")));
  EXPECT_FALSE(readWebMessage(Json(42)));
  EXPECT_FALSE(readWebMessage(Json::array({"SpeakWordChannel", "cat"})));
  EXPECT_FALSE(readWebMessage(Json()));

  const auto full = readWebMessage(Json{{"channel", "SpeakWordChannel"}, {"message", " cat "}});
  ASSERT_TRUE(full);
  EXPECT_EQ(full->channel, "SpeakWordChannel");
  EXPECT_EQ(full->message, " cat ");

  // A null channel and a missing message both read as empty text; the object is not refused.
  const auto empty = readWebMessage(Json{{"channel", nullptr}});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->channel, "");
  EXPECT_EQ(empty->message, "");

  // Non-string members become their serialised JSON: the number 7 becomes "7" and the nested
  // object becomes compact text with no spaces.
  const auto other = readWebMessage(Json{{"channel", 7}, {"message", Json{{"a", true}}}});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->channel, "7");
  EXPECT_EQ(other->message, R"({"a":true})");
}

TEST(VideoAddress, OpensOnlyAbsoluteAddressesWithoutAFragment) {
  struct Case {
    const char* name;
    QString payload;
    std::optional<QString> address;
  };
  // The last case shows the address trimmed of Unicode white space, the escaped no-break space and
  // newline included, while its letter case, its dot-dot segment and its query stay as written.
  const std::vector<Case> cases = {
      {"notJson", "http://127.0.0.1/song.webm", std::nullopt},
      {"array", R"(["http://127.0.0.1/song.webm"])", std::nullopt},
      {"noVideoUrl", R"({"url": "http://127.0.0.1/song.webm"})", std::nullopt},
      {"nullVideoUrl", R"({"videoUrl": null})", std::nullopt},
      {"numberVideoUrl", R"({"videoUrl": 5})", std::nullopt},
      {"relative", R"({"videoUrl": "media/song.webm"})", std::nullopt},
      {"rootRelative", R"({"videoUrl": "/media/song.webm"})", std::nullopt},
      {"fragment", R"({"videoUrl": "http://127.0.0.1/song.webm#t=5"})", std::nullopt},
      {"emptyFragment", R"({"videoUrl": "http://127.0.0.1/song.webm#"})", std::nullopt},
      {"spacesOnly", R"({"videoUrl": "   "})", std::nullopt},
      {"absolute", R"({"videoUrl": "http://127.0.0.1:8787/song.webm"})", "http://127.0.0.1:8787/song.webm"},
      {"trimmedNotNormalised", "{\"videoUrl\": \" \\u00a0HTTP://Example.COM/a/../Song.webm?x=1 \\n\"}",
       "HTTP://Example.COM/a/../Song.webm?x=1"},
  };
  for (const auto& c : cases) EXPECT_EQ(videoAddress(c.payload), c.address) << c.name;
}

}  // namespace
}  // namespace mirabo::app
