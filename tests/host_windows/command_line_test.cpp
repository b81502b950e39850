// System text to UTF-8, as every command-line argument is converted.
#include <gtest/gtest.h>

#include "command_line.h"

namespace mirabo::host {
namespace {

TEST(Utf8FromUtf16, ConvertsValidTextAndGivesEmptyForTheRest) {
  const struct {
    const wchar_t* input;
    std::string expected;
  } cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"--flag", "--flag"},
      {L"two words", "two words"},
      {L"\u1000\u103C\u1031\u102C\u1004\u103A", "ကြောင်"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},
      {L"a\xD800z", ""},  // a lone high surrogate
      {L"\xDC00", ""},    // a lone low surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8FromUtf16(c.input), c.expected) << "case " << (&c - cases);
  }
}

}  // namespace
}  // namespace mirabo::host
