/*
 * Paints a rounded diagonal gradient and then a warm-white rounded panel inset by kFrame on every
 * side, so the gradient shows as a 6-pixel border. The margins of content() keep children inside
 * that panel.
 */
#include "gradient_card.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace mirabo::app {

namespace {
constexpr int kFrame = 6;
constexpr qreal kOuterRadius = 28;
}  // namespace

GradientCard::GradientCard(QColor from, QColor to, bool shadow, QWidget* parent)
    : QWidget(parent), from_(from), to_(to), content_(new QVBoxLayout(this)) {
  // With kFrame = 6, the margins are 28 on the top, left and right and 26 at the bottom.
  content_->setContentsMargins(kFrame + 22, kFrame + 22, kFrame + 22, kFrame + 20);
  content_->setSpacing(0);
  if (shadow) {
    auto* effect = new QGraphicsDropShadowEffect(this);
    effect->setBlurRadius(36);
    effect->setOffset(0, 8);
    effect->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(effect);
  }
}

void GradientCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0, from_);
  gradient.setColorAt(1, to_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(rect(), kOuterRadius, kOuterRadius);
  painter.setBrush(QColor(0xFF, 0xFB, 0xF2));
  // The inner radius is 28 - 6 = 22, which keeps the panel's corners concentric with the frame's,
  // so the border is the same width around the curves.
  painter.drawRoundedRect(QRectF(rect()).adjusted(kFrame, kFrame, -kFrame, -kFrame), kOuterRadius - kFrame,
                          kOuterRadius - kFrame);
}

}  // namespace mirabo::app
