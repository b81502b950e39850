/*
 * Tests Navigator in a shown 800x600 window with a CountingPage as root: pushing and popping with
 * results, fade transitions, dialogs and their barrier, snack bars, and disposal when the
 * navigator is destroyed. record awaits a route and stores its value, while waitUntil and pump run
 * the event loop so deferred deletions and animations happen.
 */
#include <QGraphicsEffect>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <mirabo/engine/navigator.h>

#include "event_loop.h"

namespace mirabo::engine {
namespace {

using testing::pump;
using testing::waitUntil;

// Counts its own set-up and disposal.
class CountingPage : public Page {
 public:
  // How often the navigator called setUp and dispose on this page.
  int setUps = 0;
  int disposals = 0;

 protected:
  void setUp() override { ++setUps; }
  void dispose() override { ++disposals; }
};

// Awaits a route and records what it completed with.
struct Outcome {
  bool done = false;
  QVariant value;
};

// Completes with the route's value, which for a route ended without one is an invalid QVariant, as
// the lifetime test expects.
QCoro::Task<> record(QCoro::Task<QVariant> route, Outcome& outcome) {
  outcome.value = co_await std::move(route);
  outcome.done = true;
}

class NavigatorTest : public ::testing::Test {
 protected:
  NavigatorTest() {
    // The window is shown so isVisible reflects what the navigator hides or shows.
    navigator.resize(800, 600);
    navigator.show();
    root = new CountingPage;
    navigator.setRoot(root);
  }
  ~NavigatorTest() override {
    // Routes still on the stack end with the navigator; let their waiters finish.
    navigatorHolder.reset();
    pump(20ms);
  }

  QPoint barrierPoint() const { return {5, 5}; }

  // Declared before the reference so the navigator exists when it binds; the holder lets the
  // destructor delete the navigator before pumping.
  std::unique_ptr<Navigator> navigatorHolder = std::make_unique<Navigator>();
  Navigator& navigator = *navigatorHolder;
  CountingPage* root;
};

TEST_F(NavigatorTest, PushAwaitsUntilPoppedWithItsResult) {
  QPointer<CountingPage> page = new CountingPage;
  Outcome outcome;
  auto running = record(navigator.push(page), outcome);
  // Pushing mounts and sets up the page at once, before any event loop runs.
  EXPECT_TRUE(page->mounted());
  EXPECT_EQ(page->navigator(), &navigator);
  EXPECT_EQ(page->setUps, 1);
  EXPECT_EQ(navigator.topWidget(), page);

  pump(50ms);
  EXPECT_FALSE(outcome.done);
  const int disposalsBefore = page->disposals;
  // Pop disposes the page synchronously; its deletion and the completion of the awaiting coroutine
  // come later through the event loop.
  navigator.pop(QString("result"));
  EXPECT_FALSE(page->mounted());
  EXPECT_EQ(disposalsBefore + 1, page->disposals);
  ASSERT_TRUE(waitUntil([&] { return outcome.done && page.isNull(); }));
  EXPECT_EQ(outcome.value, QVariant(QString("result")));
  EXPECT_EQ(navigator.topWidget(), root);
  EXPECT_TRUE(root->mounted());
  EXPECT_EQ(root->disposals, 0);
}

TEST_F(NavigatorTest, PageTransitionSettlesAndCoveredPagesStopPainting) {
  auto* page = new CountingPage;
  auto running = navigator.push(page);
  EXPECT_NE(page->graphicsEffect(), nullptr);  // fading in
  // The transition effect is removed once it ends, leaving the page filling the navigator and the
  // covered root hidden.
  ASSERT_TRUE(waitUntil([&] { return page->graphicsEffect() == nullptr; }));
  EXPECT_EQ(page->pos(), QPoint(0, 0));
  EXPECT_EQ(page->size(), navigator.size());
  EXPECT_FALSE(root->isVisible());
  navigator.pop();
  EXPECT_TRUE(root->isVisible());
}

TEST_F(NavigatorTest, ReplaceFadesTheNewPageInLinearlyOverTheOldOne) {
  QPointer<CountingPage> next = new CountingPage;
  QPointer<CountingPage> old = root;
  auto running = navigator.pushReplacementWithFade(next);

  // The old page leaves the stack at once but stays beneath until the fade is over.
  EXPECT_FALSE(old->mounted());
  EXPECT_EQ(old->disposals, 1);
  EXPECT_EQ(navigator.routeCount(), 1);
  EXPECT_FALSE(navigator.canPop());
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(next->graphicsEffect());
  ASSERT_NE(effect, nullptr);

  // Sampled opacity rises steadily, never ahead of the elapsed share of 550 ms.
  QElapsedTimer clock;
  clock.start();
  double last = 0;
  while (next && next->graphicsEffect() != nullptr && clock.elapsed() < 5000) {
    const double opacity = effect->opacity();
    EXPECT_GE(opacity, last);
    // For example, 275 ms after the start the opacity may be at most 0.52: half of the fade plus
    // 0.02 slack.
    EXPECT_LE(opacity, static_cast<double>(clock.elapsed()) / 550.0 + 0.02);
    last = opacity;
    EXPECT_FALSE(old.isNull());
    pump(20ms);
  }
  ASSERT_TRUE(waitUntil([&] { return old.isNull(); }));
  // The old page is deleted only after the fade, so at least 540 ms, 10 ms short of the full 550,
  // must have passed.
  EXPECT_GE(clock.elapsed(), 540);
  EXPECT_TRUE(next->mounted());
  EXPECT_EQ(navigator.topWidget(), next);
}

TEST_F(NavigatorTest, DialogResultsAndDismissal) {
  struct Case {
    const char* name;
    bool dismissible;
    std::function<void(Navigator&, QWidget& content)> act;
    bool closes;
    QVariant expected;
  };
  // Each case opens a fresh dialog over the root, acts, then checks whether the route ended;
  // popping with a value gives that value and any dismissal gives an invalid QVariant.
  const Case cases[] = {
      {"popWithValue", false, [](Navigator& n, QWidget&) { n.pop(true); }, true, QVariant(true)},
      {"barrierTapWhenDismissible", true,
       [](Navigator&, QWidget& c) { QTest::mouseClick(c.parentWidget(), Qt::LeftButton, {}, QPoint(3, 3)); }, true,
       QVariant()},
      {"barrierTapWhenNot", false,
       [](Navigator&, QWidget& c) { QTest::mouseClick(c.parentWidget(), Qt::LeftButton, {}, QPoint(3, 3)); }, false,
       QVariant()},
      {"tapOnTheContentItself", true, [](Navigator&, QWidget& c) { QTest::mouseClick(&c, Qt::LeftButton); }, false,
       QVariant()},
      {"escapeWhenDismissible", true, [](Navigator& n, QWidget&) { QTest::keyClick(n.topWidget(), Qt::Key_Escape); },
       true, QVariant()},
      {"escapeWhenNot", false, [](Navigator& n, QWidget&) { QTest::keyClick(n.topWidget(), Qt::Key_Escape); }, false,
       QVariant()},
  };
  navigator.activateWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* content = new QLabel("dialog");
    content->setFixedSize(200, 100);
    content->setFocusPolicy(Qt::StrongFocus);
    Outcome outcome;
    auto running = record(navigator.showDialog(content, {.barrierColor = QColor(0, 0, 0, 140),
                                                        .barrierDismissible = c.dismissible}),
                          outcome);
    EXPECT_EQ(navigator.routeCount(), 2);
    EXPECT_TRUE(root->isVisible());  // the page stays visible under the barrier
    pump(30ms);
    // Barrier taps click the content's parent widget at (3, 3), and escape keys go to the top
    // widget.
    c.act(navigator, *content);
    pump(50ms);
    EXPECT_EQ(outcome.done, c.closes);
    if (c.closes) {
      EXPECT_EQ(outcome.value, c.expected);
      EXPECT_EQ(navigator.routeCount(), 1);
    } else {
      // Dialogs that stayed open are popped so every case starts again from the root alone.
      navigator.pop();
      ASSERT_TRUE(waitUntil([&] { return outcome.done; }));
    }
  }
}

TEST_F(NavigatorTest, SnackBarFloatsAboveTheBottomAndExpires) {
  QPointer<QLabel> message = new QLabel("offline");
  navigator.showSnackBar(message, {.duration = 300ms, .background = Qt::darkRed, .cornerRadius = 16});
  QPointer<QWidget> bar = navigator.currentSnackBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  // The bar must sit in the lower half without touching the bottom edge, survive 100 ms of its 300
  // ms, then be deleted together with its message.
  EXPECT_LT(bar->geometry().bottom(), navigator.height());
  EXPECT_GT(bar->geometry().top(), navigator.height() / 2);
  pump(100ms);
  EXPECT_FALSE(bar.isNull());
  ASSERT_TRUE(waitUntil([&] { return bar.isNull() && message.isNull(); }, 3s));
}

TEST_F(NavigatorTest, ANewSnackBarReplacesTheShownOne) {
  QPointer<QLabel> first = new QLabel("one");
  navigator.showSnackBar(first, {.duration = 10s});
  navigator.showSnackBar(new QLabel("two"), {.duration = 10s});
  // The first bar's 10-second duration is far from over, so its deletion comes from the
  // replacement.
  ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
  EXPECT_NE(navigator.currentSnackBar(), nullptr);
}

// Reports its disposal to a counter that outlives it.
class ReportingPage : public Page {
 public:
  // The counter is owned by the test, so it can still be read after the page is deleted.
  explicit ReportingPage(int& disposals) : disposals_(disposals) {}

 protected:
  void dispose() override { ++disposals_; }

 private:
  int& disposals_;
};

TEST(NavigatorLifetime, DestroyingTheNavigatorDisposesEveryPageOnce) {
  int rootDisposals = 0, topDisposals = 0;
  auto navigator = std::make_unique<Navigator>();
  navigator->setRoot(new ReportingPage(rootDisposals));
  auto running = navigator->push(new ReportingPage(topDisposals));
  Outcome outcome;
  auto awaiting = record(std::move(running), outcome);
  // Destroying the navigator disposes both pages before reset returns; the pushed route then
  // completes later with no value.
  navigator.reset();
  EXPECT_EQ(rootDisposals, 1);
  EXPECT_EQ(topDisposals, 1);
  ASSERT_TRUE(waitUntil([&] { return outcome.done; }));
  EXPECT_FALSE(outcome.value.isValid());
}

}  // namespace
}  // namespace mirabo::engine
