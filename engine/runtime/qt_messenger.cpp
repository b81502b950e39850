#include <mirabo/engine/qt_messenger.h>

#include <QCoreApplication>

namespace mirabo::engine {

QtMessenger::QtMessenger(QObject* parent) : QObject(parent) {}

QtMessenger::~QtMessenger() = default;

void QtMessenger::send(const std::string& channel, ByteArray message, BinaryReply onReply) {
  // The reply goes back through the event loop as well, so a caller never sees its reply
  // before send() has returned, whoever answers and however fast. It is delivered even when
  // the messenger has gone meanwhile (the engine shutting down), so no caller waits forever.
  auto deliverReply = [onReply = std::move(onReply)](const ByteArray& reply) {
    if (!onReply) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [onReply, reply] { onReply(reply); }, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(
      this,
      [this, channel, message = std::move(message), deliverReply = std::move(deliverReply)]() mutable {
        auto it = handlers_.find(channel);
        if (it == handlers_.end()) {
          deliverReply({});
          return;
        }
        // A copy: the handler may replace itself while it runs.
        BinaryMessageHandler handler = it->second;
        handler(message, std::move(deliverReply));
      },
      Qt::QueuedConnection);
}

void QtMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
  if (handler) {
    handlers_[channel] = std::move(handler);
  } else {
    handlers_.erase(channel);
  }
}

}  // namespace mirabo::engine
