/*
 * Runs one web view on Qt WebEngine. initialize builds a view that owns a PolicyWebPage, which
 * owns a web channel exposing the WebMessagePort, and inserts a document-creation script that
 * gives every document window.chrome.webview. The port exists from construction, so listeners can
 * be added in any state. The other operations reach the page through page() and fail with
 * not_initialized before initialize or after dispose. dispose closes the port and schedules the
 * view's deletion.
 */
#include "qt_web_view_controller.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "web_message_port.h"

namespace mirabo::plugins {

// A page that refuses new windows when asked to.
class PolicyWebPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  // Read at each new-window request, so a change applies to later requests only.
  PopupWindowPolicy popupPolicy = PopupWindowPolicy::allow;

 protected:
  QWebEnginePage* createWindow(WebWindowType type) override {
    // Returning null refuses the window.
    return popupPolicy == PopupWindowPolicy::deny ? nullptr : QWebEnginePage::createWindow(type);
  }
};

namespace {

constexpr auto kNotInitializedCode = "not_initialized";

// Chromium's helper program, looked up the way Qt WebEngine looks it up. Qt WebEngine ends
// the process when it finds none, so initialisation checks first and reports the failure.
bool engineProcessFound() {
  const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  // A set variable is the only place checked, even when its path does not exist.
  if (!fromEnvironment.isEmpty()) return QFileInfo::exists(fromEnvironment);
  const QString name = QStringLiteral("/QtWebEngineProcess");
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name) ||
         QFileInfo::exists(QCoreApplication::applicationDirPath() + name);
}

QString readResource(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

// window.chrome.webview for every document: Qt's web channel client and our posting
// function, inside one function so that neither leaves a name behind in the document.
QWebEngineScript chromeWebviewScript() {
  QWebEngineScript script;
  script.setName(QStringLiteral("mirabo-chrome-webview"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QStringLiteral("(function () {\n") + readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                       u'\n' + readResource(QStringLiteral(":/mirabo/web_view/chrome_webview.js")) +
                       QStringLiteral("\n})();"));
  return script;
}

}  // namespace

QtWebViewController::QtWebViewController() : port_(std::make_unique<WebMessagePort>()) {}

QtWebViewController::~QtWebViewController() { dispose(); }

QCoro::Task<> QtWebViewController::initialize() {
  // Initialising again while a page exists does nothing.
  if (page_) co_return;
  if (!engineProcessFound()) {
    throw WebViewException(kEngineProcessMissing, "Qt WebEngine cannot start: QtWebEngineProcess was not found.");
  }
  // The view parents the page and the page parents the channel, so deleting the view removes all
  // three.
  view_ = new QWebEngineView;
  page_ = new PolicyWebPage(QWebEngineProfile::defaultProfile(), view_);
  auto* channel = new QWebChannel(page_);
  channel->registerObject(QString::fromLatin1(WebMessagePort::kChannelObjectName), port_.get());
  // The channel and both kinds of script use the main world, the one the documents' own scripts
  // run in.
  page_->setWebChannel(channel, QWebEngineScript::MainWorld);
  // Inserted before setPage and before any load, so the first document already gets it.
  page_->scripts().insert(chromeWebviewScript());
  view_->setPage(page_);
}

PolicyWebPage& QtWebViewController::page() const {
  if (!page_) throw WebViewException(kNotInitializedCode, "The web view is not initialised.");
  return *page_;
}

QCoro::Task<> QtWebViewController::setPopupWindowPolicy(PopupWindowPolicy policy) {
  page().popupPolicy = policy;
  co_return;
}

QCoro::Task<> QtWebViewController::setBackgroundColor(std::uint32_t argb) {
  // fromRgba reads 0xAARRGGBB as given: 0x80FF0000 is red at about half opacity.
  page().setBackgroundColor(QColor::fromRgba(argb));
  co_return;
}

QCoro::Task<QString> QtWebViewController::addScriptToExecuteOnDocumentCreated(QString source) {
  QWebEngineScript script;
  // Incremented first, so names run script-1, script-2 and so on; a call that then fails in page()
  // still uses up its number.
  script.setName(QStringLiteral("script-%1").arg(++scriptCount_));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  page().scripts().insert(script);
  co_return script.name();
}

std::unique_ptr<WebMessageSubscription> QtWebViewController::listenWebMessages(WebMessageHandler handler) {
  return port_->listen(std::move(handler));
}

QCoro::Task<> QtWebViewController::loadUrl(QString url) {
  page().load(QUrl(url));
  co_return;
}

bool QtWebViewController::isInitialized() const { return page_ != nullptr; }

QWidget* QtWebViewController::view() { return view_; }

// The view goes later, never in the middle of a call that its page may be making.
void QtWebViewController::dispose() {
  // Closed first, so nothing the page posts while it is torn down reaches a handler.
  port_->close();
  if (view_) {
    view_->hide();
    view_->deleteLater();
  }
  // Cleared at once, so isInitialized() is false and view() is null before the deletion happens; a
  // second call finds nothing left to do.
  view_ = nullptr;
  page_ = nullptr;
}

std::unique_ptr<WebViewController> QtWebViewPlatform::createController() {
  return std::make_unique<QtWebViewController>();
}

}  // namespace mirabo::plugins
