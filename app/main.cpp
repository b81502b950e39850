// The application module's entry: the engine calls it on the GUI thread once it runs.
#include <mirabo/engine/async.h>
#include <mirabo/engine/module_entry.h>

#include "app_main.h"

// The command-line arguments are not read.
MIRABO_MODULE_ENTRY(/*argc*/, /*argv*/) { mirabo::engine::unawaited(mirabo::app::appMain()); }
