// The app method channel "mirabo/app": the host's own services for the application module.
#pragma once

#include <memory>

#include <mirabo/engine/method_channel.h>

namespace mirabo::host {

inline constexpr const char* kAppChannelName = "mirabo/app";

// Creates the channel on `messenger` with the host's call handler installed.
std::unique_ptr<engine::MethodChannel> createAppChannel(engine::BinaryMessenger& messenger);

}  // namespace mirabo::host
