// The card that holds a sheet: centred over the window with a margin, rounded, with a shadow;
// its content scrolls when it is taller than the card may be.
#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

class QScrollArea;

namespace mirabo::app {

class SheetFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMargin = 20;
  static constexpr int kCornerRadius = 18;
  static constexpr double kMaxHeightFraction = 0.92;

  // Takes ownership of `content`.
  SheetFrame(QWidget* content, int maxWidth, QColor background, QMargins padding, QWidget* parent = nullptr);

  // The card's width in a window of `window`: the room between the margins, at most `maxWidth`.
  static int cardWidth(QSize window, int maxWidth);
  // The card's height for `wanted`: at most 92 % of the window and never past the margins.
  // (A desktop has no on-screen keyboard to add to the bottom margin.)
  static int cardHeight(QSize window, int wanted);

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSize windowSize() const;
  // The content's height when the card is `cardWidth` wide.
  int contentHeightIn(int cardWidth) const;

  QWidget* content_;
  QScrollArea* scroll_;
  int maxWidth_;
  QColor background_;
  QMargins padding_;
};

}  // namespace mirabo::app
