/*
 * Supplies the script that gives lesson pages their channel objects, and reads what those pages
 * post back: channel messages, trimmed words and video addresses. JSON is parsed with exceptions
 * off, so malformed input leads to an empty result instead of a throw.
 */
#include "lesson_bridge.h"

#include <algorithm>
#include <array>

#include <QUrl>

namespace mirabo::app {
namespace {

using Json = nlohmann::ordered_json;

// This table holds the characters that trimWhiteSpace removes, and it is searched linearly for
// each character tested.
constexpr std::array<char16_t, 26> kWhiteSpace = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF,
};

bool isWhiteSpace(QChar c) {
  return std::find(kWhiteSpace.begin(), kWhiteSpace.end(), c.unicode()) != kWhiteSpace.end();
}

// Absent and null give empty text; a string is taken as it is; anything else as its JSON text.
QString memberText(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return {};
  // Members of other types become their compact dump: the number 3 becomes "3", true becomes
  // "true", and an object becomes its JSON text.
  return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

}  // namespace

QString bridgeScript() {
  // String(message) turns every payload into a string before it is posted, so the message member
  // reaches readWebMessage as a JSON string.
  return QStringLiteral(
      "(function () {\n"
      "  ['SpeakWordChannel', 'VideoPlayerChannel', 'SaveImageChannel'].forEach(function (name) {\n"
      "    window[name] = {\n"
      "      postMessage: function (message) {\n"
      "        window.chrome.webview.postMessage({ channel: name, message: String(message) });\n"
      "      }\n"
      "    };\n"
      "  });\n"
      "})();\n");
}

std::optional<WebMessage> readWebMessage(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  return WebMessage{memberText(value, "channel"), memberText(value, "message")};
}

QString trimWhiteSpace(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isWhiteSpace(text[begin])) ++begin;
  while (end > begin && isWhiteSpace(text[end - 1])) --end;
  // When the text is all white space, begin meets end and the result is an empty string.
  return text.sliced(begin, end - begin);
}

std::optional<QString> videoAddress(const QString& payload) {
  const Json decoded = Json::parse(payload.toStdString(), nullptr, false);
  if (!decoded.is_object()) return std::nullopt;
  const auto member = decoded.find("videoUrl");
  QString address;
  // Absent or null leaves the address empty, and an empty address fails the checks below.
  if (member != decoded.end() && !member->is_null()) {
    if (!member->is_string()) return std::nullopt;
    address = trimWhiteSpace(QString::fromStdString(member->get<std::string>()));
  }
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.hasFragment()) return std::nullopt;
  return address;
}

}  // namespace mirabo::app
