/*
 * Builds the shell's fonts and icon labels, wrapping text labels, and the theme's primary colour.
 * TextLabel keeps the raw text in text_ and shows it either as plain text or, when a line height
 * is set, as escaped HTML in a styled div. The text format is fixed in the constructor, so
 * lineHeight_ decides both the format and the markup.
 */
#include "shell_text.h"

#include <mirabo/engine/binding.h>

#include "my_app.h"

namespace mirabo::app {

QFont shellFont(double pixelSize, int weight) {
  QFont font;
  // Latin falls back to the system's sans serif; Burmese must come from the bundled font.
  font.setFamilies({"Noto Sans Myanmar", "Noto Sans", "sans-serif"});
  // The fractional size is rounded, so 14.6 becomes 15 pixels.
  font.setPixelSize(qRound(pixelSize));
  // The integer is cast straight to QFont::Weight, which uses the same 100 to 900 scale.
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QLabel* newIconLabel(const QString& name, int pixelSize, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(name, parent);
  // The icon font draws the ligature name as one glyph.
  QFont font("Material Icons");
  font.setPixelSize(pixelSize);
  label->setFont(font);
  // The label is a fixed square the size of the glyph.
  label->setFixedSize(pixelSize, pixelSize);
  label->setAlignment(Qt::AlignCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

TextLabel::TextLabel(const QString& text, double pixelSize, int weight, const QColor& color, double lineHeight,
                     QWidget* parent)
    : QLabel(parent), lineHeight_(lineHeight) {
  setFont(shellFont(pixelSize, weight));
  setWordWrap(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, color);
  setPalette(palette);
  setTextFormat(lineHeight > 0 ? Qt::RichText : Qt::PlainText);
  setPlainText(text);
}

void TextLabel::setPlainText(const QString& text) {
  text_ = text;
  // Rich text carries the line height; the text itself is escaped, never interpreted.
  setText(lineHeight_ > 0 ? QString("<div style=\"line-height:%1%\">%2</div>")
                                .arg(qRound(lineHeight_ * 100))
                                .arg(text.toHtmlEscaped())
                          : text);
}

QColor primaryColor() {
  const engine::AppConfig* app = engine::Binding::instance().app();
  // When no app configuration exists yet, the colour is derived from kSeedColor.
  return app != nullptr ? app->colorScheme.primary : engine::ColorScheme::fromSeed(kSeedColor).primary;
}

}  // namespace mirabo::app
