// An indeterminate circular progress indicator: an arc that turns while the widget is shown.
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace mirabo::app {

class CircularProgressIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit CircularProgressIndicator(QColor color, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {36, 36}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor color_;
  QVariantAnimation* turn_;
};

}  // namespace mirabo::app
