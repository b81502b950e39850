/*
 * A square tap target that draws an asset image fitted and centred, and calls onTap when the left
 * button is released inside it. Its image, accessible label and size can each be changed after
 * construction.
 */
#include "image_button.h"

#include <QMouseEvent>
#include <QPainter>

#include <mirabo/engine/accessibility.h>
#include <mirabo/engine/binding.h>

namespace mirabo::app {

ImageButton::ImageButton(const QString& imageAsset, double size, const QString& label, std::function<void()> onTap,
                         QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setImage(imageAsset);
  setLabel(label);
  setButtonSize(size);
  setCursor(Qt::PointingHandCursor);
}

void ImageButton::setImage(const QString& imageAsset) {
  imageAsset_ = imageAsset;
  const auto path = engine::Binding::instance().assets().path(imageAsset);
  // An asset with no path leaves a null pixmap, and paintEvent then draws nothing.
  picture_ = path ? QPixmap(*path) : QPixmap();
  update();
}

// The label is given to accessibility as the name of a button role.
void ImageButton::setLabel(const QString& label) { engine::setAccessibleRole(this, QAccessible::Button, label); }

void ImageButton::setButtonSize(double size) {
  // The size is rounded to whole pixels, so 47.5 becomes 48. The fixed size is what sizeHint
  // reports.
  const int side = qRound(size);
  setFixedSize(side, side);
}

QSize ImageButton::sizeHint() const { return size(); }

void ImageButton::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  painter.drawPixmap(target, picture_);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  // Only a release inside the widget counts, so dragging off before letting go does not tap. An
  // empty onTap_ is skipped.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace mirabo::app
