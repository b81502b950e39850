// The host's main window: embeds the engine's view, registers the plug-ins and offers the
// app method channel. Hidden until the engine has drawn its first frame.
#pragma once

#include <memory>

#include <QWidget>

#include <mirabo/engine/embedding.h>
#include <mirabo/engine/method_channel.h>

namespace mirabo::host {

class HostWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HostWindow(engine::embedding::EngineProject project);
  ~HostWindow() override;

  // Creates the engine and its view inside this window; false when the engine or its view
  // cannot be created, in which case the window is never shown.
  bool create(const QString& title, QPoint origin, QSize size);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void release();

  engine::embedding::EngineProject project_;
  engine::embedding::ViewController* viewController_ = nullptr;
  std::unique_ptr<engine::MethodChannel> appChannel_;
};

}  // namespace mirabo::host
