// The animated progress bar of the splash page and the download dialog.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace mirabo::app {

class KidsProgressBar : public QWidget {
  Q_OBJECT
 public:
  // `value` is shown limited to 0.0 … 1.0; `height` is also the corner radius, so the ends
  // are semicircles. The bar takes the width its parent gives it.
  KidsProgressBar(double value, double height, QWidget* parent = nullptr);

  // Moves the shown fraction from where it is to `value` (limited to 0.0 … 1.0).
  void setValue(double value);
  double value() const { return value_; }
  // The fraction drawn at this moment of the movement.
  double shownFraction() const { return shown_; }

  static constexpr int kMovementMs = 350;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double value_;
  double shown_ = 0.0;
  QVariantAnimation movement_;
};

}  // namespace mirabo::app
