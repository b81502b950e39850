#include "windows_lesson_web_view_page.h"

#include <QPointer>

#include <mirabo/engine/async.h>
#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_call.h>
#include <mirabo/engine/navigator.h>

#include "lesson/lesson_bridge.h"
#include "lesson/lesson_file_url.h"
#include "lesson/web_view_body.h"
#include "lesson/web_view_service.h"
#include "lesson/windows_remote_web_view_page.h"
#include "shell/image_button.h"

namespace mirabo::app {
namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int kBackButtonInset = 12;
constexpr double kBackButtonSize = 48;

QString lessonErrorText(const plugins::WebViewException& error) {
  if (error.code() == "environment_creation_failed") return QStringLiteral("Microsoft Edge WebView2 Runtime is required.");
  return error.message() ? QString::fromStdString(*error.message()) : QStringLiteral("Could not start the Windows WebView.");
}

QColor progressColor() {
  const engine::AppConfig* app = engine::Binding::instance().app();
  return app != nullptr ? app->colorScheme.primary : QColor(0x67, 0x50, 0xA4);
}

}  // namespace

WindowsLessonWebViewPage::WindowsLessonWebViewPage(QString filePath)
    : filePath_(std::move(filePath)),
      controller_(createWebViewController()),
      appChannel_(engine::Binding::instance().messenger(), kAppChannelName),
      body_(new WebViewBody(Qt::black, progressColor(), this)),
      backButton_(new ImageButton("server_assets/source/shared_assets/left.png", kBackButtonSize, "Back to home",
                                  [this] {
                                    if (mounted()) navigator()->pop();
                                  },
                                  this)) {
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);
  backButton_->move(kBackButtonInset, kBackButtonInset);
  rebuild();
}

WindowsLessonWebViewPage::~WindowsLessonWebViewPage() = default;

void WindowsLessonWebViewPage::setUp() { engine::unawaited(initialize()); }

// Subscriptions first, then the web view; neither is waited for.
void WindowsLessonWebViewPage::dispose() {
  for (const auto& subscription : subscriptions_) subscription->cancel();
  if (controller_) controller_->dispose();
}

void WindowsLessonWebViewPage::resizeEvent(QResizeEvent*) {
  body_->setGeometry(rect());
  backButton_->raise();
}

void WindowsLessonWebViewPage::rebuild() { body_->rebuild(errorText_, controller_.get()); }

// Each step waits for the one before; once the page has gone, nothing more is done.
QCoro::Task<> WindowsLessonWebViewPage::initialize() {
  QPointer<WindowsLessonWebViewPage> self(this);
  const auto gone = [self] { return !self || !self->mounted(); };
  plugins::WebViewController* controller = controller_.get();
  try {
    // Calls with arguments run before their wait: g++ 12 may destroy a temporary argument
    // inside an awaited expression twice.
    auto start = startWebView(controller, kOpaqueWhite, gone);
    if (!co_await std::move(start)) co_return;
    auto addBridge = controller->addScriptToExecuteOnDocumentCreated(bridgeScript());
    co_await std::move(addBridge);
    if (gone()) co_return;
    subscriptions_.push_back(controller->listenWebMessages(
        [this](const nlohmann::ordered_json& message) { engine::unawaited(handleWebMessage(message)); }));
    auto navigate = controller->loadUrl(lessonFileUrl(filePath_));
    co_await std::move(navigate);
    if (gone()) co_return;
    rebuild();
  } catch (const plugins::WebViewException& error) {
    if (gone()) co_return;
    errorText_ = lessonErrorText(error);
    rebuild();
  }
}

// Handles one message on its own: nothing here waits for an earlier message, and nothing
// touches the page after a wait.
QCoro::Task<> WindowsLessonWebViewPage::handleWebMessage(nlohmann::ordered_json value) {
  const std::optional<WebMessage> message = readWebMessage(value);
  if (!message) co_return;
  const QString word = trimWhiteSpace(message->message);
  if (message->channel == kSpeakWordChannel && !word.isEmpty()) {
    try {
      auto call = engine::invokeMethod(appChannel_, "speakWord", word.toStdString());
      co_await std::move(call);
    } catch (const engine::PlatformException&) {
      // The child simply hears nothing.
    }
  } else if (message->channel == kVideoPlayerChannel) {
    co_await openVideo(message->message);
  } else if (message->channel == kSaveImageChannel) {
    try {
      auto call = engine::invokeMethod(appChannel_, "saveImage", message->message.toStdString());
      co_await std::move(call);
    } catch (const engine::PlatformException&) {
      // Nothing is saved and the lesson goes on.
    }
  }
}

// Completes when the video page has been closed, or at once when the payload is refused.
QCoro::Task<> WindowsLessonWebViewPage::openVideo(QString payload) {
  const std::optional<QString> address = videoAddress(payload);
  if (!address || !mounted()) co_return;
  co_await navigator()->push(new WindowsRemoteWebViewPage(*address));
}

}  // namespace mirabo::app
