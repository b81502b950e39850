/*
 * Tests the mapping from application state and minimised flag to lifecycle states, and that
 * Lifecycle tells its observers about real changes only, including when one is removed during a
 * notification.
 */
#include <gtest/gtest.h>

#include <mirabo/engine/lifecycle.h>

namespace mirabo::engine {
namespace {

struct Mapping {
  Qt::ApplicationState application;
  bool minimized;
  AppLifecycleState expected;
};

TEST(Lifecycle, ApplicationAndWindowStatesMapToLifecycleStates) {
  const Mapping table[] = {
      {Qt::ApplicationActive, false, AppLifecycleState::resumed},
      {Qt::ApplicationInactive, false, AppLifecycleState::inactive},
      {Qt::ApplicationHidden, false, AppLifecycleState::hidden},
      {Qt::ApplicationSuspended, false, AppLifecycleState::paused},
      {Qt::ApplicationActive, true, AppLifecycleState::hidden},  // minimised counts as hidden
      {Qt::ApplicationInactive, true, AppLifecycleState::hidden},
      {Qt::ApplicationSuspended, true, AppLifecycleState::hidden},
  };
  for (const auto& row : table) {
    EXPECT_EQ(lifecycleStateFor(row.application, row.minimized), row.expected)
        << row.application << " minimized=" << row.minimized;
  }
}

// Records every state it is told; onChange lets a test act from inside a notification.
class Recorder : public LifecycleObserver {
 public:
  std::vector<AppLifecycleState> seen;
  std::function<void()> onChange;
  void didChangeAppLifecycleState(AppLifecycleState state) override {
    seen.push_back(state);
    if (onChange) onChange();
  }
};

TEST(Lifecycle, ObserversHearEachChangeOnce) {
  Lifecycle lifecycle;
  Recorder a, b;
  lifecycle.addObserver(&a);
  lifecycle.addObserver(&b);
  lifecycle.update(AppLifecycleState::resumed);  // the starting state: no change
  lifecycle.update(AppLifecycleState::inactive);
  // The second update to inactive is no change, so nobody hears it again.
  lifecycle.update(AppLifecycleState::inactive);
  // After removal b hears nothing more, so it keeps only the first change.
  lifecycle.removeObserver(&b);
  lifecycle.update(AppLifecycleState::resumed);
  EXPECT_EQ(a.seen, (std::vector{AppLifecycleState::inactive, AppLifecycleState::resumed}));
  EXPECT_EQ(b.seen, (std::vector{AppLifecycleState::inactive}));
}

TEST(Lifecycle, AnObserverRemovedDuringAChangeIsNotToldAnyMore) {
  Lifecycle lifecycle;
  Recorder first, second;
  // The test relies on first being told before second, the order in which they were added;
  // removing second then must keep it from hearing this same change.
  first.onChange = [&] { lifecycle.removeObserver(&second); };
  lifecycle.addObserver(&first);
  lifecycle.addObserver(&second);
  lifecycle.update(AppLifecycleState::hidden);
  EXPECT_EQ(first.seen.size(), 1u);
  EXPECT_TRUE(second.seen.empty());
}

}  // namespace
}  // namespace mirabo::engine
