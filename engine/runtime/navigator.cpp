/*
 * Keeps a stack of routes, each holding a widget (a page or a dialog layer) and a completer that
 * resolves the push waiting on it. insert puts the widget on top at full size, records the route
 * and mounts its page; push, fade replacement and dialogs add their own animation around it, and
 * pop completes the route, unmounts its page and deletes the widget. A widget that still carries
 * an opacity effect is still animating; updateVisibility and resizeEvent treat one without it as
 * settled.
 */
#include <mirabo/engine/navigator.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace mirabo::engine {
namespace {

constexpr auto kPageExitDuration = 200ms;
constexpr int kSnackBarMargin = 16;

// The full-size layer of a dialog: paints the barrier and centres the content.
class DialogLayer : public QWidget {
 public:
  // The layout reparents content into this layer, centred, so deleting the layer deletes the
  // content too.
  DialogLayer(QWidget* content, QColor barrier, std::function<void()> onBarrierTap, QWidget* parent)
      : QWidget(parent), content_(content), barrier_(barrier), onBarrierTap_(std::move(onBarrierTap)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content, 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), barrier_); }
  void mousePressEvent(QMouseEvent* event) override {
    // Only presses outside the content's rectangle count as barrier taps.
    if (!content_->geometry().contains(event->position().toPoint())) onBarrierTap_();
  }

 private:
  QWidget* content_;
  QColor barrier_;
  std::function<void()> onBarrierTap_;
};

// The animation is a child of target, and done uses target as context, so done never runs after
// target is destroyed.
void runAnimation(QWidget* target, QGraphicsOpacityEffect* effect, std::chrono::milliseconds duration,
                  double from, double to, QEasingCurve curve, std::function<void()> done) {
  auto* animation = new QPropertyAnimation(effect, "opacity", target);
  animation->setDuration(static_cast<int>(duration.count()));
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setEasingCurve(curve);
  QObject::connect(animation, &QPropertyAnimation::finished, target, std::move(done));
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

// Both pointers read null once Qt deletes the widget; for a page route they point at the same
// object, and for a dialog only widget is set, to the layer.
struct Navigator::Route {
  QPointer<QWidget> widget;
  QPointer<Page> page;  // set for page routes
  Completer<QVariant> result;
};

Navigator::Navigator(QWidget* parent) : QWidget(parent), snackBarTimer_(new QTimer(this)) {
  snackBarTimer_->setSingleShot(true);
  connect(snackBarTimer_, &QTimer::timeout, this, [this] {
    // Each new snack bar restarts this single-shot timer, so only the current bar is removed on
    // timeout.
    if (snackBar_) snackBar_->deleteLater();
  });
  auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  back->setContext(Qt::WindowShortcut);
  connect(back, &QShortcut::activated, this, &Navigator::backAction);
}

Navigator::~Navigator() {
  // Pages learn that they are gone before the widgets go, and whoever awaits a route hears
  // that it ended without a result.
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    // Routes are unmounted from the top down.
    if ((*it)->page) (*it)->page->unmount();
    (*it)->result.complete(QVariant());
  }
}

QWidget* Navigator::topWidget() const {
  if (routes_.empty()) return nullptr;
  const Route& top = *routes_.back();
  if (top.page) return top.page;
  // For a dialog the route holds the layer, whose first layout item is the content.
  auto* layer = top.widget.data();
  return layer != nullptr && layer->layout() != nullptr && layer->layout()->count() > 0
             ? layer->layout()->itemAt(0)->widget()
             : nullptr;
}

QCoro::Task<QVariant> Navigator::insert(std::unique_ptr<Route> route) {
  Route& r = *route;
  r.widget->setParent(this);
  r.widget->setGeometry(rect());
  r.widget->show();
  r.widget->raise();
  // The snack bar is raised back above the route that was just raised.
  if (snackBar_) snackBar_->raise();
  // The completer is copied before the route moves into the stack, so the wait outlives the route
  // once it is popped.
  const Completer<QVariant> result = r.result;
  routes_.push_back(std::move(route));
  // Mounting after push_back means a page's setUp already counts itself in the stack.
  if (r.page) r.page->mount(this);
  co_return co_await result.wait();
}

void Navigator::setRoot(Page* page) {
  auto route = std::make_unique<Route>();
  route->widget = page;
  route->page = page;
  unawaited(insert(std::move(route)));
}

QCoro::Task<QVariant> Navigator::push(Page* page) {
  auto route = std::make_unique<Route>();
  route->widget = page;
  route->page = page;
  Route& r = *route;
  auto result = insert(std::move(route));
  animateIn(r, kPageTransitionDuration, true);
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> Navigator::pushReplacementWithFade(Page* page) {
  // Taken before insert, which makes the new page the back route.
  Route* old = routes_.empty() ? nullptr : routes_.back().get();
  auto route = std::make_unique<Route>();
  route->widget = page;
  route->page = page;
  auto result = insert(std::move(route));
  if (old != nullptr) {
    // The old route leaves the stack now (it no longer receives pops) and its widget
    // stays beneath until the fade is over.
    if (old->page) old->page->unmount();
    old->result.complete(QVariant());
    QPointer<QWidget> oldWidget = old->widget;
    // Erased by identity, because the new route now sits at the back.
    routes_.erase(std::find_if(routes_.begin(), routes_.end(), [old](const auto& p) { return p.get() == old; }));
    auto* effect = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(effect);
    QPointer<Page> guard(page);
    runAnimation(page, effect, kFadeReplaceDuration, 0.0, 1.0, QEasingCurve::Linear, [guard, oldWidget] {
      if (oldWidget) oldWidget->deleteLater();
      if (guard) guard->setGraphicsEffect(nullptr);
    });
  }
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> Navigator::showDialog(QWidget* content, DialogOptions options) {
  auto route = std::make_unique<Route>();
  Route* raw = route.get();
  QPointer<Navigator> self(this);
  // The tap pops only while the navigator exists and this dialog is still on top, so a stale tap
  // never pops another route.
  auto* layer = new DialogLayer(content, options.barrierColor, [self, raw, dismissible = options.barrierDismissible] {
    if (self && dismissible && !self->routes_.empty() && self->routes_.back().get() == raw) self->pop();
  }, this);
  // backAction reads this property to decide whether Escape closes the dialog.
  layer->setProperty("barrierDismissible", options.barrierDismissible);
  route->widget = layer;
  auto result = insert(std::move(route));
  content->setFocus();
  co_return co_await std::move(result);
}

void Navigator::pop(const QVariant& result) {
  if (routes_.empty()) return;
  std::unique_ptr<Route> route = std::move(routes_.back());
  routes_.pop_back();
  if (route->page) route->page->unmount();
  route->result.complete(result);
  if (QWidget* w = route->widget) {
    // Only pages get the exit fade, and only while the navigator is on screen; dialogs just
    // vanish.
    if (route->page && isVisible()) {
      // The page goes at once; a picture of it fades out in its place.
      auto* ghost = new QLabel(this);
      ghost->setPixmap(w->grab());
      ghost->setGeometry(w->geometry());
      ghost->show();
      ghost->raise();
      auto* effect = new QGraphicsOpacityEffect(ghost);
      ghost->setGraphicsEffect(effect);
      runAnimation(ghost, effect, kPageExitDuration, 1.0, 0.0, QEasingCurve::InCubic, [ghost] { ghost->deleteLater(); });
    }
    w->hide();
    w->deleteLater();
  }
  updateVisibility();
}

void Navigator::animateIn(Route& route, std::chrono::milliseconds duration, bool slide) {
  QWidget* w = route.widget;
  auto* effect = new QGraphicsOpacityEffect(w);
  w->setGraphicsEffect(effect);
  QPointer<QWidget> guard(w);
  if (slide) {
    auto* move = new QPropertyAnimation(w, "pos", w);
    move->setDuration(static_cast<int>(duration.count()));
    // The slide starts one twelfth of the height down: at 600 px high, from y = 50 to 0.
    move->setStartValue(QPoint(0, height() / 12));
    move->setEndValue(QPoint(0, 0));
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->start(QAbstractAnimation::DeleteWhenStopped);
  }
  // Dropping the effect marks the route settled, and only then may updateVisibility hide the pages
  // beneath it.
  runAnimation(w, effect, duration, 0.0, 1.0, QEasingCurve::OutCubic, [this, guard] {
    if (!guard) return;
    guard->setGraphicsEffect(nullptr);
    guard->move(0, 0);
    updateVisibility();
  });
}

// Pages hidden under a full page need not paint; everything from the top-most page up stays shown.
void Navigator::updateVisibility() {
  // With stack [A, B, dialog], the dialog and B show and A is hidden once B's fade has ended;
  // while B still fades, A stays visible beneath it.
  bool covered = false;
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    QWidget* w = (*it)->widget;
    if (w == nullptr) continue;
    if (covered) {
      w->hide();
    } else {
      w->show();
      const bool settled = w->graphicsEffect() == nullptr;
      if ((*it)->page && settled) covered = true;
    }
  }
}

void Navigator::backAction() {
  if (routes_.empty()) return;
  QWidget* w = routes_.back()->widget;
  // Escape closes only a dismissible dialog; pages are never popped by it.
  if (!routes_.back()->page && w != nullptr && w->property("barrierDismissible").toBool()) pop();
}

void Navigator::showSnackBar(QWidget* content, SnackBarOptions options) {
  if (snackBar_) snackBar_->deleteLater();
  auto* bar = new QWidget(this);
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setObjectName("snackBar");
  // The id selector limits the colour and radius to the bar itself, and HexArgb keeps the colour's
  // alpha.
  bar->setStyleSheet(QString("#snackBar { background: %1; border-radius: %2px; }")
                         .arg(options.background.name(QColor::HexArgb))
                         .arg(options.cornerRadius));
  auto* layout = new QVBoxLayout(bar);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->addWidget(content);
  snackBar_ = bar;
  placeSnackBar();
  bar->show();
  bar->raise();
  snackBarTimer_->start(options.duration);
}

void Navigator::placeSnackBar() {
  if (!snackBar_) return;
  const int width = std::max(0, this->width() - 2 * kSnackBarMargin);
  // Content that wraps gets its height for this width; otherwise the size hint. At 400 px wide the
  // bar is 368 px wide, inset 16 px from the sides and the bottom.
  const int height = snackBar_->layout()->heightForWidth(width) > 0 ? snackBar_->layout()->heightForWidth(width)
                                                                     : snackBar_->sizeHint().height();
  snackBar_->setGeometry(kSnackBarMargin, this->height() - kSnackBarMargin - height, width, height);
}

void Navigator::resizeEvent(QResizeEvent*) {
  for (const auto& route : routes_) {
    // Settled routes take the full rect; animating ones are only resized, so a slide keeps its
    // current position.
    if (route->widget && route->widget->graphicsEffect() == nullptr) route->widget->setGeometry(rect());
    else if (route->widget) route->widget->resize(size());
  }
  placeSnackBar();
}

}  // namespace mirabo::engine
