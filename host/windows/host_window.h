// The main window: a Win32Window with the engine's view inside it.
#pragma once

#include <memory>

#include <windows.h>
#include <sapi.h>

#include <mirabo/engine/embedding.h>
#include <mirabo/engine/method_channel.h>

#include "win32_window.h"

namespace mirabo::host {

class HostWindow : public Win32Window {
 public:
  explicit HostWindow(const engine::embedding::EngineProject& project);

 protected:
  LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool onCreate() override;
  void onDestroy() override;

 private:
  struct ViewControllerDeleter {
    void operator()(engine::embedding::ViewController* controller) const {
      engine::embedding::destroyViewController(controller);
    }
  };

  // Declared in this order so that destruction releases the channel, then the view
  // controller (and with it the engine), then the project.
  engine::embedding::EngineProject project_;
  std::unique_ptr<engine::embedding::ViewController, ViewControllerDeleter> viewController_;
  std::unique_ptr<engine::MethodChannel> appChannel_;
  // Held and released by hand in onDestroy: it must go before COM is uninitialised, which
  // happens before this object is destroyed.
  ISpVoice* speechVoice_ = nullptr;
};

}  // namespace mirabo::host
