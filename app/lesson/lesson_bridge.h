// The lesson message bridge: the script that gives every lesson document its three channel
// objects, and the reading of the messages those objects post.
#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

namespace mirabo::app {

// The host's method channel for the module's own requests.
inline constexpr const char* kAppChannelName = "mirabo/app";

inline constexpr const char* kSpeakWordChannel = "SpeakWordChannel";
inline constexpr const char* kVideoPlayerChannel = "VideoPlayerChannel";
inline constexpr const char* kSaveImageChannel = "SaveImageChannel";

// Registered unchanged to run at the creation of every lesson document: window.SpeakWordChannel,
// window.VideoPlayerChannel and window.SaveImageChannel, each with postMessage(message), which
// posts {channel: <its name>, message: String(message)} through window.chrome.webview.
QString bridgeScript();

// One posted message: the channel name (empty when absent or null) and the payload (empty
// when absent or null). Members of other JSON types are taken in their JSON text form.
struct WebMessage {
  QString channel;
  QString message;
};

// The message a decoded web message carries, or none when it is not a JSON object.
std::optional<WebMessage> readWebMessage(const nlohmann::ordered_json& value);

// `text` without leading and trailing characters of Unicode's White_Space property or U+FEFF.
QString trimWhiteSpace(const QString& text);

// The address a video payload asks for: the JSON object's "videoUrl" (absent or null counts
// as empty) with white space trimmed. None when the payload is not a JSON object, "videoUrl"
// holds neither a string nor null, or the address is not absolute (a scheme, no fragment).
std::optional<QString> videoAddress(const QString& payload);

}  // namespace mirabo::app
