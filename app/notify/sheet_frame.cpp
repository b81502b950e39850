/*
 * Builds a card that wraps a content widget in a borderless scroll area inside padding, paints a
 * rounded background with a drop shadow, and sizes itself from the window it sits in. sizeHint
 * takes the window size, derives the card width from it, asks the content how tall it is at that
 * width and caps that height. resizeEvent then turns the vertical scroll bar on only when the cap
 * cuts the content. An event filter on the current parent turns the parent's resizes into
 * updateGeometry calls, so the layout asks for a fresh size hint.
 */
#include "sheet_frame.h"

#include <algorithm>

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mirabo::app {

SheetFrame::SheetFrame(QWidget* content, int maxWidth, QColor background, QMargins padding, QWidget* parent)
    : QWidget(parent), content_(content), scroll_(new QScrollArea(this)), maxWidth_(maxWidth),
      background_(background), padding_(padding) {
  // The scroll area is a child of the card, and setWidget makes it the holder of the content. A
  // resizable widget follows the viewport's width, and with the horizontal bar off the content is
  // never laid out wider than the card.
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(content);
  // The card paints the background; the scrolling parts stay see-through.
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  // The layout's margins are padding_, which contentHeightIn and resizeEvent subtract, so the
  // three must stay in step.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(padding);
  layout->addWidget(scroll_);

  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(28);
  shadow->setOffset(0, 10);
  shadow->setColor(QColor(0, 0, 0, 46));
  setGraphicsEffect(shadow);
}

// For a window 400 wide and a maxWidth of 480, this is min(480, 400 - 40) = 360. A window 30 wide
// gives -10, which becomes 0.
int SheetFrame::cardWidth(QSize window, int maxWidth) {
  return std::max(0, std::min(maxWidth, window.width() - 2 * kMargin));
}

int SheetFrame::cardHeight(QSize window, int wanted) {
  // The cast truncates: for a window 800 high, 736.0 gives 736, and wanted 900 becomes min(900,
  // 736, 760) = 736.
  const int byFraction = int(window.height() * kMaxHeightFraction);
  return std::max(0, std::min({wanted, byFraction, window.height() - 2 * kMargin}));
}

QSize SheetFrame::windowSize() const {
  if (parentWidget() != nullptr) return parentWidget()->size();
  // With neither parent nor screen, QSize() is -1 by -1, so both card functions clamp to 0 and the
  // hint is 0 by 0.
  return screen() != nullptr ? screen()->availableSize() : QSize();
}

int SheetFrame::contentHeightIn(int cardWidth) const {
  const int inner = std::max(0, cardWidth - padding_.left() - padding_.right());
  // Content with height-for-width, such as wrapping text, is measured at the inner width. Other
  // content gives its hinted height whatever the width.
  return content_->hasHeightForWidth() ? content_->heightForWidth(inner) : content_->sizeHint().height();
}

QSize SheetFrame::sizeHint() const {
  const QSize window = windowSize();
  const int width = cardWidth(window, maxWidth_);
  // The wanted height is the content's height plus the vertical padding, then capped by
  // cardHeight.
  return {width, cardHeight(window, contentHeightIn(width) + padding_.top() + padding_.bottom())};
}

void SheetFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a card held below its content's height scrolls. Deciding it here keeps a scroll bar
  // from an earlier, smaller size from staying and narrowing the content.
  const bool capped = contentHeightIn(width()) > height() - padding_.top() - padding_.bottom();
  scroll_->setVerticalScrollBarPolicy(capped ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool SheetFrame::event(QEvent* event) {
  // The card's size follows the window it is centred in.
  if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr) {
    parentWidget()->removeEventFilter(this);
  } else if (event->type() == QEvent::ParentChange && parentWidget() != nullptr) {
    parentWidget()->installEventFilter(this);
    updateGeometry();
  }
  return QWidget::event(event);
}

bool SheetFrame::eventFilter(QObject* watched, QEvent* event) {
  // Only the parent's resizes matter, and the event is passed on, not consumed.
  if (watched == parentWidget() && event->type() == QEvent::Resize) updateGeometry();
  return QWidget::eventFilter(watched, event);
}

void SheetFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // The whole widget rectangle is filled; the shadow effect draws outside it.
  card.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(card, background_);
}

}  // namespace mirabo::app
