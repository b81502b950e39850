/*
 * Paints the window background and reports each drawn frame, once the application has installed
 * its root, to a one-shot next-frame callback. forceRedraw and rootInstalled share framePending_,
 * so a frame asked for before the root exists is drawn as soon as it arrives. The view also
 * watches its top-level window's state changes and the application state, and passes them to the
 * binding's lifecycle.
 */
#include "root_view.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <mirabo/engine/binding.h>

namespace mirabo::engine {

RootView::RootView(int width, int height) {
  resize(width, height);
  setAutoFillBackground(false);
  // Application state changes reach reportLifecycle here; window minimize changes reach it through
  // eventFilter.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &RootView::reportLifecycle);
}

RootView::~RootView() = default;

void RootView::setNextFrameCallback(std::function<void()> callback) { nextFrame_ = std::move(callback); }

void RootView::forceRedraw() {
  framePending_ = true;
  // framePending_ is already set, so rootInstalled will redraw later.
  if (!hasRoot_) return;  // nothing to draw until the application installs its root
  if (isVisible()) {
    update();
  } else {
    // Draws into an image: paintEvent runs, which reports the frame.
    QTimer::singleShot(0, this, [this] {
      // Checked again when the timer fires, because the view may have been shown or the frame
      // drawn in the meantime.
      if (framePending_ && !isVisible()) grab();
    });
  }
}

void RootView::rootInstalled() {
  hasRoot_ = true;
  if (framePending_) forceRedraw();
}

void RootView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (hasRoot_) frameDrawn();
}

void RootView::frameDrawn() {
  framePending_ = false;
  if (!nextFrame_) return;
  // The callback runs at most once; a later frame needs a new setNextFrameCallback.
  auto callback = std::move(nextFrame_);
  // Cleared explicitly because the state of a moved-from std::function is unspecified.
  nextFrame_ = nullptr;
  // After the frame, not inside the paint: the callback may show or resize windows.
  QTimer::singleShot(0, this, std::move(callback));
}

void RootView::showEvent(QShowEvent*) {
  QWidget* top = window();
  // The top-level window can change if the view is reparented, so the filter moves to the new
  // window.
  if (top != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    top->installEventFilter(this);
  }
}

bool RootView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange) reportLifecycle();
  // The event is never consumed; the watched window still handles it.
  return QWidget::eventFilter(watched, event);
}

void RootView::reportLifecycle() {
  const bool minimized = watchedWindow_ && watchedWindow_->isMinimized();
  if (!Binding::exists()) return;
  Binding::instance().lifecycle().update(lifecycleStateFor(QGuiApplication::applicationState(), minimized));
}

}  // namespace mirabo::engine
