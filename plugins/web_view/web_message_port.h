// The object a page's documents post their messages to over Qt WebChannel, and the message
// stream it feeds.
#pragma once

#include <map>
#include <memory>

#include <QObject>
#include <QString>

#include <mirabo/plugins/web_view.h>

namespace mirabo::plugins {

class WebMessagePort : public QObject {
  Q_OBJECT
 public:
  // The name under which documents find the port on the web channel.
  static constexpr const char* kChannelObjectName = "miraboWebMessages";

  WebMessagePort();
  ~WebMessagePort() override;

  std::unique_ptr<WebMessageSubscription> listen(WebMessageHandler handler);
  // Ends the stream: no listener hears anything after this.
  void close();

 public slots:
  // `json`: the JSON text of one posted value. Text that does not decode is dropped.
  void postMessage(const QString& json);

 private:
  struct Listeners {
    std::map<int, WebMessageHandler> handlers;
    int nextId = 0;
    bool closed = false;
  };
  class Subscription;

  std::shared_ptr<Listeners> listeners_;
};

}  // namespace mirabo::plugins
