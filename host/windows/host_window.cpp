/*
 * Builds the engine and its view when the window is created, registers the plug-ins and answers
 * the app channel with the speech voice. onDestroy takes these down again, and the window stays
 * hidden until the engine draws its first frame.
 */
#include "host_window.h"

#include <string>

#include "app_channel.h"
#include "plugin_registration.h"
#include "speech_voice.h"

namespace mirabo::host {

namespace embedding = engine::embedding;

HostWindow::HostWindow(const embedding::EngineProject& project) : project_(project) {}

bool HostWindow::onCreate() {
  if (!Win32Window::onCreate()) {
    return false;
  }
  const RECT frame = clientArea();
  embedding::Engine* createdEngine = embedding::createEngine(project_);
  // Without an engine there is no view controller to build, so creation fails.
  viewController_.reset(createdEngine != nullptr
                            ? embedding::createViewController(frame.right - frame.left, frame.bottom - frame.top,
                                                              createdEngine)
                            : nullptr);
  if (!viewController_) {
    return false;
  }
  embedding::Engine* runningEngine = embedding::viewControllerEngine(viewController_.get());
  embedding::View* view = embedding::viewControllerView(viewController_.get());
  if (runningEngine == nullptr || view == nullptr) {
    return false;
  }
  registerPlugins(runningEngine);

  // May be null; handleAppCall then answers speakWord with TTS_UNAVAILABLE.
  speechVoice_ = createSpeechVoice();
  appChannel_ = std::make_unique<engine::MethodChannel>(*embedding::engineMessenger(runningEngine),
                                                        std::string(kAppChannelName));
  appChannel_->setMethodCallHandler(
      [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
        // The member is read at call time, so each call sees the voice as it is then.
        handleAppCall(speechVoice_, call, *result);
      });

  setContentWindow(static_cast<HWND>(embedding::viewNativeWindow(view)));
  // Hidden until there is something to see; shown once, in its normal state.
  embedding::setNextFrameCallback(runningEngine, [this] { show(); });
  embedding::forceRedraw(viewController_.get());
  return true;
}

void HostWindow::onDestroy() {
  // The channel goes first so that no call can reach the voice after it is released.
  appChannel_.reset();
  releaseSpeechVoice(speechVoice_);
  viewController_.reset();
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  if (viewController_) {
    // The engine sees each message first; a value from it is the answer, and the base class never
    // sees that message.
    if (const auto result = embedding::handleTopLevelWindowMessage(viewController_.get(), window, message,
                                                                    wparam, static_cast<std::intptr_t>(lparam))) {
      return static_cast<LRESULT>(*result);
    }
    if (message == WM_FONTCHANGE) {
      embedding::reloadSystemFonts(embedding::viewControllerEngine(viewController_.get()));
    }
  }
  return Win32Window::messageHandler(window, message, wparam, lparam);
}

}  // namespace mirabo::host
