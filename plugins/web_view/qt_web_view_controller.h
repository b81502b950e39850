// A web view instance on Qt WebEngine.
#pragma once

#include <memory>

#include <QPointer>

#include <mirabo/plugins/web_view.h>

class QWebEngineView;

namespace mirabo::plugins {

class PolicyWebPage;
class WebMessagePort;

class QtWebViewController final : public WebViewController {
 public:
  // Failure code of initialize() when Chromium's helper program cannot be found.
  static constexpr const char* kEngineProcessMissing = "engine_process_missing";

  QtWebViewController();
  ~QtWebViewController() override;

  QCoro::Task<> initialize() override;
  QCoro::Task<> setPopupWindowPolicy(PopupWindowPolicy policy) override;
  QCoro::Task<> setBackgroundColor(std::uint32_t argb) override;
  QCoro::Task<QString> addScriptToExecuteOnDocumentCreated(QString script) override;
  std::unique_ptr<WebMessageSubscription> listenWebMessages(WebMessageHandler handler) override;
  QCoro::Task<> loadUrl(QString url) override;
  bool isInitialized() const override;
  QWidget* view() override;
  void dispose() override;

 private:
  PolicyWebPage& page() const;

  std::unique_ptr<WebMessagePort> port_;
  QPointer<QWebEngineView> view_;
  QPointer<PolicyWebPage> page_;
  int scriptCount_ = 0;
};

// The web view backend of this engine.
class QtWebViewPlatform final : public WebViewPlatform {
 public:
  std::unique_ptr<WebViewController> createController() override;
};

}  // namespace mirabo::plugins
