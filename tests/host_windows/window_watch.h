// Records in the test log when a top-level window of the main thread is created (with what
// its class brings), shown or destroyed, as its window procedure sees it, so a test can tell
// from inside the process that a window was never shown.
#pragma once

namespace mirabo::host::testing {

// Watches the calling thread's windows for the rest of the process's life; does nothing when
// there is no test log.
void watchTopLevelWindows();

}  // namespace mirabo::host::testing
