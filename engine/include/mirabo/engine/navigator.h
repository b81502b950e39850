// The navigation stack: full pages, modal dialogs over a barrier, and floating snack bars.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <mirabo/engine/async.h>
#include <mirabo/engine/page.h>

class QTimer;

namespace mirabo::engine {

using namespace std::chrono_literals;

inline constexpr auto kPageTransitionDuration = 300ms;
inline constexpr auto kFadeReplaceDuration = 550ms;

struct DialogOptions {
  QColor barrierColor = QColor(0, 0, 0, 138);
  // Whether a tap on the barrier or the back action (Escape) closes the dialog without a result.
  bool barrierDismissible = true;
};

struct SnackBarOptions {
  std::chrono::milliseconds duration = 4s;
  QColor background = QColor(0x32, 0x32, 0x32);
  int cornerRadius = 4;
};

class Navigator : public QWidget {
  Q_OBJECT
 public:
  explicit Navigator(QWidget* parent = nullptr);
  ~Navigator() override;

  // Installs the first page (taking ownership), without a transition.
  void setRoot(Page* page);
  // Pushes `page` (taking ownership) with the standard page transition. Completes with the
  // result it is popped with; an invalid QVariant when popped without one.
  QCoro::Task<QVariant> push(Page* page);
  // Puts `page` in place of the top route: it fades in linearly over 550 ms on top of the
  // old route, which is removed when the fade has finished.
  QCoro::Task<QVariant> pushReplacementWithFade(Page* page);
  // Shows `content` (taking ownership) centred over a barrier. Completes with the result
  // it is popped with; an invalid QVariant when dismissed.
  QCoro::Task<QVariant> showDialog(QWidget* content, DialogOptions options = {});
  // Removes the top route, completing its push with `result`.
  void pop(const QVariant& result = {});
  bool canPop() const { return routes_.size() > 1; }

  // Floats `content` (taking ownership) above the bottom edge for options.duration.
  // A new snack bar replaces the one shown.
  void showSnackBar(QWidget* content, SnackBarOptions options = {});
  QWidget* currentSnackBar() const { return snackBar_; }

  int routeCount() const { return static_cast<int>(routes_.size()); }
  // The widget of the top route: a page, or a dialog's content.
  QWidget* topWidget() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Route;
  QCoro::Task<QVariant> insert(std::unique_ptr<Route> route);
  void animateIn(Route& route, std::chrono::milliseconds duration, bool slide);
  void updateVisibility();
  void placeSnackBar();
  void backAction();

  std::vector<std::unique_ptr<Route>> routes_;
  QPointer<QWidget> snackBar_;
  QTimer* snackBarTimer_;
};

}  // namespace mirabo::engine
