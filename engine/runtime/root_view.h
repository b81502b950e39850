// The engine's root view: hosts the navigator, reports drawn frames and the window's
// life cycle.
#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

namespace mirabo::engine {

class RootView : public QWidget {
  Q_OBJECT
 public:
  RootView(int width, int height);
  ~RootView() override;

  void setNextFrameCallback(std::function<void()> callback);
  // Schedules a frame. While the view is not on screen (its window hidden until the first
  // frame) the frame is drawn off screen, so the host learns that there is something to show.
  void forceRedraw();
  // Called when the application installs its root: the first frame can be drawn now.
  void rootInstalled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void frameDrawn();
  void reportLifecycle();

  std::function<void()> nextFrame_;
  bool framePending_ = false;
  bool hasRoot_ = false;
  QPointer<QWidget> watchedWindow_;
};

}  // namespace mirabo::engine
