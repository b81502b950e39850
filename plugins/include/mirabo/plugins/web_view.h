// The embedded web view: one instance per page that shows web content. The application
// module finds the backend's platform object as the service kWebViewServiceName and works
// through these interfaces only.
//
// Every document a web view loads has `window.chrome.webview.postMessage(value)`, provided
// by the backend itself; it delivers the JSON of `value` to the instance's message stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QWidget;

namespace mirabo::plugins {

inline constexpr std::string_view kWebViewServiceName = "web_view";

// A failure the web view reports: a code of the backend's own and an optional English text.
class WebViewException : public std::runtime_error {
 public:
  WebViewException(std::string code, std::optional<std::string> message)
      : std::runtime_error("WebViewException(" + code + (message ? ", " + *message : std::string()) + ")"),
        code_(std::move(code)),
        message_(std::move(message)) {}

  const std::string& code() const { return code_; }
  const std::optional<std::string>& message() const { return message_; }

 private:
  std::string code_;
  std::optional<std::string> message_;
};

// What happens when a document asks for a new window. `allow` leaves it to the backend's
// own handling; `deny` refuses every such request.
enum class PopupWindowPolicy { allow, deny };

// Receives each message a document posts, decoded from JSON, in arrival order.
using WebMessageHandler = std::function<void(const nlohmann::ordered_json& message)>;

// One listener on an instance's message stream.
class WebMessageSubscription {
 public:
  virtual ~WebMessageSubscription() = default;
  // Stops delivery at once; later messages never reach the handler.
  virtual void cancel() = 0;
};

// One web view instance. It starts uninitialised. The operations that complete later fail
// with WebViewException when the web view reports a failure.
class WebViewController {
 public:
  virtual ~WebViewController() = default;

  // Creates the browser side and the display element; afterwards isInitialized() holds.
  virtual QCoro::Task<> initialize() = 0;
  virtual QCoro::Task<> setPopupWindowPolicy(PopupWindowPolicy policy) = 0;
  // The colour shown where a document paints nothing, as 0xAARRGGBB.
  virtual QCoro::Task<> setBackgroundColor(std::uint32_t argb) = 0;
  // Runs `script` at the creation of every document, before the document's own scripts.
  // Completes with the script's identifier.
  virtual QCoro::Task<QString> addScriptToExecuteOnDocumentCreated(QString script) = 0;
  virtual std::unique_ptr<WebMessageSubscription> listenWebMessages(WebMessageHandler handler) = 0;
  // Completes once the web view has taken the navigation request; loading goes on after.
  virtual QCoro::Task<> loadUrl(QString url) = 0;
  virtual bool isInitialized() const = 0;
  // The display element: draws the content and takes pointer, wheel and keyboard input.
  // Null before initialisation and after disposal; the instance owns it.
  virtual QWidget* view() = 0;
  // Destroys the browser side and ends the message stream; allowed in any state.
  virtual void dispose() = 0;
};

// The backend: makes instances.
class WebViewPlatform {
 public:
  virtual ~WebViewPlatform() = default;
  virtual std::unique_ptr<WebViewController> createController() = 0;
};

}  // namespace mirabo::plugins
