/*
 * Paints a rounded button with a left-to-right gradient and a centred white icon and label, under
 * a drop shadow tinted with the last colour. A click runs the stored action. sizeHint and
 * paintEvent both measure the label in the same bold 16-pixel font, so the width asked for fits
 * what is drawn.
 */
#include "gradient_action_button.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "material_icons.h"

namespace mirabo::app {
namespace {

constexpr int kIconSize = 20;
constexpr int kGap = 8;

QFont labelFont(QFont font) {
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

}  // namespace

GradientActionButton::GradientActionButton(const QString& label, QChar icon, QList<QColor> colours,
                                           std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), colours_(std::move(colours)) {
  setText(label);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });

  auto* shadow = new QGraphicsDropShadowEffect(this);
  // Reads the last colour, so at least one colour must be given. The shadow uses that colour at
  // 35% alpha.
  QColor glow = colours_.last();
  glow.setAlphaF(0.35f);
  shadow->setColor(glow);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 6);
  setGraphicsEffect(shadow);
}

QSize GradientActionButton::sizeHint() const {
  const int labelWidth = QFontMetrics(labelFont(font())).horizontalAdvance(text());
  // Adds one button height of padding on each side. For example, a 40-pixel label gives a width of
  // 20 + 8 + 40 + 88 = 156, and a height of 44.
  return {kIconSize + kGap + labelWidth + 2 * kHeight, kHeight};
}

void GradientActionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, width(), 0);
  for (qsizetype i = 0; i < colours_.size(); ++i) {
    // Stops are spread evenly from 0 to 1, so two colours sit at 0.0 and 1.0 and three at 0.0, 0.5
    // and 1.0. A single colour gets one stop at 0, which avoids dividing by zero.
    fill.setColorAt(colours_.size() == 1 ? 0.0 : double(i) / double(colours_.size() - 1), colours_[i]);
  }
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(shape, fill);

  const QFont textFont = labelFont(font());
  const int labelWidth = QFontMetrics(textFont).horizontalAdvance(text());
  const int left = (width() - (kIconSize + kGap + labelWidth)) / 2;
  painter.setPen(Qt::white);
  painter.setFont(materialIconsFont(kIconSize));
  painter.drawText(QRect(left, 0, kIconSize, height()), Qt::AlignCenter, QString(icon_));
  painter.setFont(textFont);
  painter.drawText(QRect(left + kIconSize + kGap, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace mirabo::app
