/*
 * Maps Qt's application state and the window's minimised flag to the engine's lifecycle states,
 * and passes changes on to registered observers. Observers are held as raw pointers in
 * registration order; update tells them only when the state really changes.
 */
#include <mirabo/engine/lifecycle.h>

#include <algorithm>

namespace mirabo::engine {

// A value outside the enumeration yields an empty name.
const char* lifecycleStateName(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::detached: return "detached";
    case AppLifecycleState::resumed: return "resumed";
    case AppLifecycleState::inactive: return "inactive";
    case AppLifecycleState::hidden: return "hidden";
    case AppLifecycleState::paused: return "paused";
  }
  return "";
}

AppLifecycleState lifecycleStateFor(Qt::ApplicationState applicationState, bool windowMinimized) {
  // Minimised takes precedence: an active but minimised window reports hidden.
  if (windowMinimized) return AppLifecycleState::hidden;
  switch (applicationState) {
    case Qt::ApplicationActive: return AppLifecycleState::resumed;
    case Qt::ApplicationInactive: return AppLifecycleState::inactive;
    case Qt::ApplicationHidden: return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended: return AppLifecycleState::paused;
  }
  // A value outside the four Qt states falls back to inactive.
  return AppLifecycleState::inactive;
}

// Duplicates are not checked, so an observer added twice is told twice.
void Lifecycle::addObserver(LifecycleObserver* observer) { observers_.push_back(observer); }

void Lifecycle::removeObserver(LifecycleObserver* observer) {
  // Removes every occurrence of the observer.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Lifecycle::update(AppLifecycleState state) {
  if (state == state_) return;
  state_ = state;
  // Observers may unregister while being told; work on a snapshot and skip the departed.
  const auto snapshot = observers_;
  for (auto* observer : snapshot) {
    // An observer removed by an earlier one during this loop is skipped; one added during the loop
    // is not told until the next change.
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
      observer->didChangeAppLifecycleState(state);
    }
  }
}

}  // namespace mirabo::engine
