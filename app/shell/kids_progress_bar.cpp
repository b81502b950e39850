/*
 * Draws a pill-shaped track with a gradient fill that glides toward the latest value. setValue
 * clamps the target, stores it in value_ and restarts a 350 ms out-cubic QVariantAnimation from
 * the fraction drawn now. Each animation step writes shown_ and repaints, and paintEvent reads
 * only shown_, so during a movement the picture trails value_.
 */
#include "kids_progress_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace mirabo::app {

// value_ starts at 0.0 so that the setValue call at the end begins its movement from an empty bar.
KidsProgressBar::KidsProgressBar(double value, double height, QWidget* parent) : QWidget(parent), value_(0.0) {
  setFixedHeight(qRound(height));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  movement_.setDuration(kMovementMs);
  movement_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&movement_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    shown_ = v.toDouble();
    update();
  });
  // The first movement goes from an empty bar to the first value.
  setValue(value);
}

void KidsProgressBar::setValue(double value) {
  const double target = qBound(0.0, value, 1.0);
  // A repeated target is skipped only while a movement toward it is still running; once a movement
  // has ended, setting the same value starts a movement that stays in place.
  if (target == value_ && movement_.state() == QAbstractAnimation::Running) return;
  value_ = target;
  movement_.stop();
  // Starting from shown_ rather than value_ lets an interrupted movement carry on without a jump:
  // at 0.3 on the way from 0 to 1, a new target of 0.5 moves from 0.3 to 0.5.
  movement_.setStartValue(shown_);
  movement_.setEndValue(target);
  movement_.start();
}

void KidsProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = height() / 2.0;
  QPainterPath track;
  track.addRoundedRect(rect(), radius, radius);
  // The clip keeps the fill's rounded end inside the track's outline.
  painter.setClipPath(track);
  painter.fillRect(rect(), QColor(0xDD, 0xEB, 0xE0));
  // For example, a width of 200 and shown_ of 0.25 give 50 filled pixels.
  const qreal filled = width() * shown_;
  if (filled <= 0) return;
  // The gradient spans the filled part only, so a short fill still shows both colours.
  QLinearGradient gradient(0, 0, filled, 0);
  gradient.setColorAt(0, QColor(0xFF, 0x9F, 0x1C));
  gradient.setColorAt(1, QColor(0x3C, 0xB4, 0x4B));
  QPainterPath fill;
  fill.addRoundedRect(QRectF(0, 0, filled, height()), radius, radius);
  painter.fillPath(fill, gradient);
}

}  // namespace mirabo::app
