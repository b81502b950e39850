/*
 * Draws a turning arc whose length and angle both come from one looping animation value that runs
 * from 0 to 1. Every change of that value triggers a repaint, and the animation runs only while
 * the widget is shown.
 */
#include "circular_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

namespace mirabo::app {
namespace {
constexpr int kStrokeWidth = 4;
constexpr int kTurnMilliseconds = 1333;
}  // namespace

CircularProgressIndicator::CircularProgressIndicator(QColor color, QWidget* parent)
    : QWidget(parent), color_(color), turn_(new QVariantAnimation(this)) {
  // The size is fixed at the 36 by 36 size hint.
  setFixedSize(sizeHint());
  turn_->setStartValue(0.0);
  turn_->setEndValue(1.0);
  turn_->setDuration(kTurnMilliseconds);
  // A loop count of -1 repeats the turn until hideEvent stops it.
  turn_->setLoopCount(-1);
  connect(turn_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// The arc grows and shrinks once per turn while the whole of it goes round.
void CircularProgressIndicator::paintEvent(QPaintEvent*) {
  const double t = turn_->currentValue().toDouble();
  // The sweep grows from 30 to 270 degrees over the first half of a turn and shrinks back over the
  // second half; at t = 0.25 it is 30 + 240 × 0.5 = 150.
  const double sweep = 30.0 + 240.0 * (t < 0.5 ? t * 2 : (1.0 - t) * 2);
  // The start angle goes round twice per turn, clockwise, because Qt angles run anticlockwise;
  // drawArc takes its angles in sixteenths of a degree.
  const double start = -360.0 * t * 2;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color_, kStrokeWidth, Qt::SolidLine, Qt::FlatCap));
  // The rectangle is inset by the stroke width so the pen isn't clipped at the widget's edges.
  const QRectF arc = QRectF(rect()).adjusted(kStrokeWidth, kStrokeWidth, -kStrokeWidth, -kStrokeWidth);
  painter.drawArc(arc, qRound(start * 16), qRound(-sweep * 16));
}

void CircularProgressIndicator::showEvent(QShowEvent*) { turn_->start(); }

void CircularProgressIndicator::hideEvent(QHideEvent*) { turn_->stop(); }

}  // namespace mirabo::app
