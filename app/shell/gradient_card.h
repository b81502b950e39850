// The card that the shell's dialogs show: a gradient frame around a warm-white panel.
#pragma once

#include <QColor>
#include <QVBoxLayout>
#include <QWidget>

namespace mirabo::app {

class GradientCard : public QWidget {
  Q_OBJECT
 public:
  // The gradient runs diagonally from `from` (top left) to `to` (bottom right). `shadow`
  // adds a soft shadow around the frame.
  GradientCard(QColor from, QColor to, bool shadow, QWidget* parent = nullptr);

  // Where the panel's content goes.
  QVBoxLayout* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor from_;
  QColor to_;
  QVBoxLayout* content_;
};

}  // namespace mirabo::app
