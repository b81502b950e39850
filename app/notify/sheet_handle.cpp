#include "sheet_handle.h"

#include <QPainter>

namespace mirabo::app {

SheetHandle::SheetHandle(QWidget* parent) : QWidget(parent) {
  // As wide as its place allows, so the pill sits centred in it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kPillSize.height());
}

void SheetHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 38));
  const QRectF pill((width() - kPillSize.width()) / 2.0, 0, kPillSize.width(), kPillSize.height());
  painter.drawRoundedRect(pill, kPillSize.height() / 2.0, kPillSize.height() / 2.0);
}

}  // namespace mirabo::app
