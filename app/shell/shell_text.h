// Text and icon styles of the shell: Burmese in the bundled Noto Sans Myanmar, icons from
// the bundled Material Icons font.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace mirabo::app {

// The shell's text font at `pixelSize` logical pixels and `weight` (400 regular … 900 black).
QFont shellFont(double pixelSize, int weight);

// A label showing the Material icon `name` (its ligature name, such as "wifi_off").
QLabel* newIconLabel(const QString& name, int pixelSize, const QColor& color, QWidget* parent = nullptr);

// A wrapping label of plain text in the shell's font; `lineHeight` is a multiple of the font
// size (0: the font's own).
class TextLabel : public QLabel {
  Q_OBJECT
 public:
  TextLabel(const QString& text, double pixelSize, int weight, const QColor& color, double lineHeight = 0,
            QWidget* parent = nullptr);

  void setPlainText(const QString& text);
  const QString& plainText() const { return text_; }

 private:
  double lineHeight_;
  QString text_;
};

// The theme's primary colour.
QColor primaryColor();

}  // namespace mirabo::app
