/*
 * Creates the engine and its view controller, registers the plug-ins and the app channel on the
 * engine, and embeds the view in this window. The window is shown from the engine's first-frame
 * callback. Closing or destroying the window releases the app channel first, then the view
 * controller.
 */
#include "host_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <mirabo/plugins/registration.h>

#include "app_channel.h"

namespace mirabo::host {

namespace embedding = engine::embedding;

HostWindow::HostWindow(embedding::EngineProject project) : project_(std::move(project)) {}

HostWindow::~HostWindow() { release(); }

bool HostWindow::create(const QString& title, QPoint origin, QSize size) {
  setWindowTitle(title);
  setGeometry(QRect(origin, size));

  embedding::Engine* engine = embedding::createEngine(project_);
  // A false return leaves the window hidden, because the show callback is never installed.
  if (engine == nullptr) return false;
  const qreal ratio = devicePixelRatioF();
  // The engine is given physical pixels: 1280×720 at a ratio of 1.5 becomes 1920×1080.
  viewController_ = embedding::createViewController(qRound(size.width() * ratio), qRound(size.height() * ratio), engine);
  if (viewController_ == nullptr || embedding::viewControllerView(viewController_) == nullptr) return false;
  // From here on, the engine is taken from the view controller for registration and messaging.
  engine = embedding::viewControllerEngine(viewController_);

  // The order in which the module's plug-ins come up.
  plugins::registerAudioPlayerPlugin(embedding::engineRegistrar(engine, plugins::kAudioPlayerPluginName));
  plugins::registerFileSelectorPlugin(embedding::engineRegistrar(engine, plugins::kFileSelectorPluginName));
  plugins::registerPushMessagingPlugin(embedding::engineRegistrar(engine, plugins::kPushMessagingPluginName));
  plugins::registerWebViewPlugin(embedding::engineRegistrar(engine, plugins::kWebViewPluginName));

  appChannel_ = createAppChannel(*embedding::engineMessenger(engine));

  // The view's native window is used directly as a QWidget and fills the window with no margins.
  auto* view = static_cast<QWidget*>(embedding::viewNativeWindow(embedding::viewControllerView(viewController_)));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  view->setFocus();

  // This opens the window only after the engine has drawn, so no empty window is seen.
  embedding::setNextFrameCallback(engine, [this] { show(); });
  embedding::forceRedraw(viewController_);
  return true;
}

void HostWindow::closeEvent(QCloseEvent* event) {
  release();
  event->accept();
}

// The channel goes first, then the engine with its view.
void HostWindow::release() {
  // release can run twice, from closeEvent and then the destructor; the reset and the null check
  // make the second call do nothing.
  appChannel_.reset();
  if (viewController_ != nullptr) {
    QWidget* view = static_cast<QWidget*>(embedding::viewNativeWindow(embedding::viewControllerView(viewController_)));
    // The view is detached from this window before the controller that made it is destroyed.
    view->setParent(nullptr);
    embedding::destroyViewController(viewController_);
    viewController_ = nullptr;
  }
}

}  // namespace mirabo::host
