// The engine's messenger: delivers channel messages and replies through the Qt event loop.
#pragma once

#include <map>
#include <string>

#include <QObject>

#include <mirabo/engine/binary_messenger.h>

namespace mirabo::engine {

class QtMessenger final : public QObject, public BinaryMessenger {
  Q_OBJECT
 public:
  explicit QtMessenger(QObject* parent = nullptr);
  ~QtMessenger() override;

  void send(const std::string& channel, ByteArray message, BinaryReply onReply) override;
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;

 private:
  std::map<std::string, BinaryMessageHandler> handlers_;
};

}  // namespace mirabo::engine
