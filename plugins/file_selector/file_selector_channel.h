// The file selector's channel on a messenger, answered with the platform's file dialogs.
#pragma once

#include <memory>

#include <mirabo/engine/method_channel.h>

namespace mirabo::plugins {

std::shared_ptr<engine::MethodChannel> createFileSelectorChannel(engine::BinaryMessenger& messenger);

}  // namespace mirabo::plugins
