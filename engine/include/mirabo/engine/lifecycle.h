// The application's life cycle as pages observe it.
#pragma once

#include <vector>

#include <QObject>

namespace mirabo::engine {

enum class AppLifecycleState { detached, resumed, inactive, hidden, paused };

const char* lifecycleStateName(AppLifecycleState state);

// The state that the application's and its window's state amount to. A minimised window
// counts as hidden whatever the application's state.
AppLifecycleState lifecycleStateFor(Qt::ApplicationState applicationState, bool windowMinimized);

class LifecycleObserver {
 public:
  virtual ~LifecycleObserver() = default;
  virtual void didChangeAppLifecycleState(AppLifecycleState state) = 0;
};

// Tracks the state and tells observers about every change, in registration order.
class Lifecycle {
 public:
  AppLifecycleState state() const { return state_; }
  void addObserver(LifecycleObserver* observer);
  void removeObserver(LifecycleObserver* observer);
  // Reports `state` to the observers when it differs from the current one.
  void update(AppLifecycleState state);

 private:
  AppLifecycleState state_ = AppLifecycleState::resumed;
  std::vector<LifecycleObserver*> observers_;
};

}  // namespace mirabo::engine
