// A full-width button filled with a gradient, with an icon and a label in white.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QColor>
#include <QList>

namespace mirabo::app {

class GradientActionButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kHeight = 44;
  static constexpr int kCornerRadius = 14;

  // `icon` is a glyph of the Material Icons font; `colours` (one or more) run from left to
  // right, and the soft shadow takes the last one.
  GradientActionButton(const QString& label, QChar icon, QList<QColor> colours, std::function<void()> action,
                       QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QChar icon_;
  QList<QColor> colours_;
};

}  // namespace mirabo::app
