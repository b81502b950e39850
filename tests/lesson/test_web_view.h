// A test double of the web view backend: records every operation in order, can fail any of
// them with a chosen exception or hold one until the test releases it, and lets the test
// post messages as a document would.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QStringList>
#include <QWidget>

#include <mirabo/engine/async.h>
#include <mirabo/plugins/web_view.h>

namespace mirabo::testing {

// What the test and the instances share; it outlives the pages that own the instances.
struct TestWebViewLog {
  QStringList calls;
  // Operation name ("initialize", "loadUrl", ...) to the failure it raises.
  std::map<QString, std::exception_ptr> failures;
  // Operation name to the gate it waits for before it completes.
  std::map<QString, engine::Completer<bool>> gates;
  std::vector<std::function<void(const nlohmann::ordered_json&)>*> listeners;
  int instances = 0;
  QWidget* lastView = nullptr;  // the display element of the newest instance

  void post(const nlohmann::ordered_json& message);
};

class TestWebViewController final : public plugins::WebViewController {
 public:
  explicit TestWebViewController(std::shared_ptr<TestWebViewLog> log);
  ~TestWebViewController() override;

  QCoro::Task<> initialize() override;
  QCoro::Task<> setPopupWindowPolicy(plugins::PopupWindowPolicy policy) override;
  QCoro::Task<> setBackgroundColor(std::uint32_t argb) override;
  QCoro::Task<QString> addScriptToExecuteOnDocumentCreated(QString script) override;
  std::unique_ptr<plugins::WebMessageSubscription> listenWebMessages(plugins::WebMessageHandler handler) override;
  QCoro::Task<> loadUrl(QString url) override;
  bool isInitialized() const override { return *initialized_; }
  QWidget* view() override { return view_.get(); }
  void dispose() override;

 private:
  // Logs `call`, then waits at the operation's gate and raises its failure, if it has them.
  // Touches nothing of the instance after the wait, which the page may have ended meanwhile.
  static QCoro::Task<> step(std::shared_ptr<TestWebViewLog> log, QString operation, QString call);

  std::shared_ptr<TestWebViewLog> log_;
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
  std::unique_ptr<QWidget> view_ = std::make_unique<QWidget>();
};

class TestWebViewPlatform final : public plugins::WebViewPlatform {
 public:
  std::shared_ptr<TestWebViewLog> log = std::make_shared<TestWebViewLog>();
  std::unique_ptr<plugins::WebViewController> createController() override {
    return std::make_unique<TestWebViewController>(log);
  }
};

}  // namespace mirabo::testing
