// Full-screen requests: immersive system UI and transparent bars with light icons.
#pragma once

#include <qcoro/qcorotask.h>

namespace mirabo::app {

// Completes once the platform has answered the system-UI-mode request; the overlay-style
// request follows it and is not waited for.
QCoro::Task<> enterFullscreen();

// Returns at once and leaves four full-screen requests running: now and 80, 300 and
// 800 ms from now, all counted from this call. Nothing cancels them.
void restoreFullscreenSoon();

}  // namespace mirabo::app
