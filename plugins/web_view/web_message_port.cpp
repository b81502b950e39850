/*
 * Keeps an instance's message listeners in a shared table keyed by increasing ids. Documents call
 * postMessage over the web channel; it decodes the JSON once and hands it to each listener in id
 * order, and each Subscription removes its own entry.
 */
#include "web_message_port.h"

#include <vector>

namespace mirabo::plugins {

class WebMessagePort::Subscription final : public WebMessageSubscription {
 public:
  // A weak reference lets a subscription be cancelled or destroyed after the port is gone.
  Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners_(std::move(listeners)), id_(id) {}
  ~Subscription() override { cancel(); }

  void cancel() override {
    if (auto listeners = listeners_.lock()) listeners->handlers.erase(id_);
    listeners_.reset();
  }

 private:
  std::weak_ptr<Listeners> listeners_;
  int id_;
};

WebMessagePort::WebMessagePort() : listeners_(std::make_shared<Listeners>()) {}

WebMessagePort::~WebMessagePort() = default;

std::unique_ptr<WebMessageSubscription> WebMessagePort::listen(WebMessageHandler handler) {
  // The id is used up even on a closed port, whose subscription then removes nothing.
  const int id = listeners_->nextId++;
  if (!listeners_->closed) listeners_->handlers.emplace(id, std::move(handler));
  return std::make_unique<Subscription>(listeners_, id);
}

void WebMessagePort::close() {
  listeners_->closed = true;
  listeners_->handlers.clear();
}

void WebMessagePort::postMessage(const QString& json) {
  const auto message = nlohmann::ordered_json::parse(json.toStdString(), nullptr, false);
  if (message.is_discarded()) return;
  // A handler may cancel subscriptions, its own included, while the message goes round.
  std::vector<int> ids;
  for (const auto& entry : listeners_->handlers) ids.push_back(entry.first);
  // The local copy keeps the table alive should a handler destroy the port.
  const auto listeners = listeners_;
  for (int id : ids) {
    auto it = listeners->handlers.find(id);
    if (it == listeners->handlers.end()) continue;
    // Copied so a handler that cancels its own subscription does not free itself while running.
    const WebMessageHandler handler = it->second;
    handler(message);
  }
}

}  // namespace mirabo::plugins
