// Records in the test log when a top-level window of the main thread is created, shown or
// destroyed, as the window procedures see it, so a test can tell that a window was never
// shown from inside the process.
#pragma once

namespace mirabo::host::testing {

// Watches the calling thread's windows for the rest of the process's life; does nothing when
// there is no test log.
void watchTopLevelWindows();

}  // namespace mirabo::host::testing
