/*
 * Implements the web view double. Each controller operation goes through step, which logs its call
 * text, waits at the operation's gate if one is set, and then rethrows the operation's registered
 * failure. A subscription adds its handler's address to the shared log's listeners and removes it
 * when cancelled or destroyed. post delivers a message to every listener.
 */
#include "test_web_view.h"

#include <algorithm>

namespace mirabo::testing {

void TestWebViewLog::post(const nlohmann::ordered_json& message) {
  // Iterating over a copy keeps the loop intact when a listener cancels a subscription while it
  // handles the message.
  for (auto* listener : std::vector(listeners)) (*listener)(message);
}

namespace {

class TestSubscription final : public plugins::WebMessageSubscription {
 public:
  TestSubscription(std::shared_ptr<TestWebViewLog> log, plugins::WebMessageHandler handler)
      : log_(std::move(log)), handler_(std::move(handler)) {
    log_->listeners.push_back(&handler_);
  }
  ~TestSubscription() override { detach(); }
  void cancel() override {
    log_->calls << "cancel";
    detach();
  }

 private:
  // std::erase removes the entry by address; after cancel it finds nothing, so the destructor's
  // second call changes nothing.
  void detach() { std::erase(log_->listeners, &handler_); }
  std::shared_ptr<TestWebViewLog> log_;
  plugins::WebMessageHandler handler_;
};

}  // namespace

TestWebViewController::TestWebViewController(std::shared_ptr<TestWebViewLog> log) : log_(std::move(log)) {
  ++log_->instances;
  log_->lastView = view_.get();
}

TestWebViewController::~TestWebViewController() { --log_->instances; }

QCoro::Task<> TestWebViewController::step(std::shared_ptr<TestWebViewLog> log, QString operation, QString call) {
  log->calls << call;
  if (auto gate = log->gates.find(operation); gate != log->gates.end()) {
    // The completer is copied so the wait does not depend on the map entry, which the test may
    // replace while it waits.
    const engine::Completer<bool> waiting = gate->second;
    co_await waiting.wait();
  }
  if (auto failure = log->failures.find(operation); failure != log->failures.end()) {
    std::rethrow_exception(failure->second);
  }
}

QCoro::Task<> TestWebViewController::initialize() {
  // The flag and the task are held in locals so nothing of the instance is touched after the wait;
  // the shared flag outlives a controller destroyed meanwhile.
  auto initialized = initialized_;
  auto waiting = step(log_, "initialize", "initialize");
  co_await std::move(waiting);
  *initialized = true;
}

QCoro::Task<> TestWebViewController::setPopupWindowPolicy(plugins::PopupWindowPolicy policy) {
  return step(log_, "setPopupWindowPolicy", policy == plugins::PopupWindowPolicy::deny ? "popup deny" : "popup allow");
}

QCoro::Task<> TestWebViewController::setBackgroundColor(std::uint32_t argb) {
  return step(log_, "setBackgroundColor", "background " + QString::number(argb, 16));
}

QCoro::Task<QString> TestWebViewController::addScriptToExecuteOnDocumentCreated(QString script) {
  auto waiting = step(log_, "addScript", "script " + script);
  co_await std::move(waiting);
  co_return "script-1";
}

std::unique_ptr<plugins::WebMessageSubscription> TestWebViewController::listenWebMessages(
    plugins::WebMessageHandler handler) {
  log_->calls << "listen";
  return std::make_unique<TestSubscription>(log_, std::move(handler));
}

QCoro::Task<> TestWebViewController::loadUrl(QString url) { return step(log_, "loadUrl", "load " + url); }

void TestWebViewController::dispose() { log_->calls << "dispose"; }

}  // namespace mirabo::testing
