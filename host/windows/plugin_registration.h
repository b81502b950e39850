// Hands the platform plug-ins their registrars.
#pragma once

#include <mirabo/engine/embedding.h>

namespace mirabo::host {

// Audio player, file selector, push-messaging core, web view: in this order, each with the
// registrar the engine gives for its name.
void registerPlugins(engine::embedding::Engine* engineHandle);

}  // namespace mirabo::host
