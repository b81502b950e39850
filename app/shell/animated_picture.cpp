/*
 * Plays an image file through a QMovie, so animated files run, and repaints on each new frame. The
 * current frame is scaled by the chosen fit and centred. Mouse events pass through to the widgets
 * below.
 */
#include "animated_picture.h"

#include <QPainter>

#include <mirabo/engine/binding.h>

namespace mirabo::app {

AnimatedPicture::AnimatedPicture(const QString& file, Fit fit, QWidget* parent)
    : QWidget(parent), file_(file), fit_(fit), movie_(file) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&movie_, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
  movie_.start();
}

AnimatedPicture* AnimatedPicture::fromAsset(const QString& imageAsset, Fit fit, QWidget* parent) {
  // An asset with no path gives an empty file name, so the movie has no frames and nothing is
  // painted.
  return new AnimatedPicture(engine::Binding::instance().assets().path(imageAsset).value_or(QString()), fit, parent);
}

QSize AnimatedPicture::pictureSize() const { return movie_.currentPixmap().size(); }

void AnimatedPicture::paintEvent(QPaintEvent*) {
  const QPixmap frame = movie_.currentPixmap();
  if (frame.isNull()) return;
  QSizeF target = frame.size();
  switch (fit_) {
    case Fit::contain:
      target.scale(size(), Qt::KeepAspectRatio);
      break;
    case Fit::cover:
      target.scale(size(), Qt::KeepAspectRatioByExpanding);
      break;
    case Fit::fullHeight:
      // A 200 by 100 frame in a widget 50 high becomes 100 by 50. The result may be wider than the
      // widget, and centring then crops both sides equally.
      target = QSizeF(target.width() * height() / target.height(), height());
      break;
  }
  // When the target is larger than the widget, the offsets go negative and the overflow is cut off
  // equally on both sides.
  const QRectF box(QPointF((width() - target.width()) / 2, (height() - target.height()) / 2), target);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(box, frame, frame.rect());
}

}  // namespace mirabo::app
