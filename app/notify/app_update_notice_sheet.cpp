/*
 * Builds the update notice as a column: a handle, a tinted round badge with the update icon, a
 * bold title, a wrapped message and a gradient OK button. The column is placed in a white sheet
 * frame no wider than kMaxWidth. The OK button's callback walks up from the column to the nearest
 * navigator and pops it, which closes the dialog the notice is shown in.
 */
#include "app_update_notice_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <mirabo/engine/navigator.h>

#include "gradient_action_button.h"
#include "material_icons.h"
#include "sheet_handle.h"

namespace mirabo::app {
namespace {

const QColor kTeal(0x2A, 0xA7, 0xA5);
const QColor kBlue(0x1F, 0x7F, 0xC4);
const QColor kInk(0x1B, 0x1F, 0x23);

// A circle with the update icon.
class UpdateBadge : public QWidget {
 public:
  static constexpr int kDiameter = 64;

  UpdateBadge() { setFixedSize(kDiameter, kDiameter); }

 protected:
  // The circle is filled with teal at 15% opacity. The glyph is drawn in full teal at 34 pixels,
  // centred in the same rectangle, so it sits in the middle of the circle.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor tint = kTeal;
    tint.setAlphaF(0.15f);
    painter.setBrush(tint);
    painter.drawEllipse(rect());
    painter.setPen(kTeal);
    painter.setFont(materialIconsFont(34));
    painter.drawText(rect(), Qt::AlignCenter, QString(material_icons::kSystemUpdate));
  }
};

QLabel* textLabel(const QString& text, int pixelSize, bool bold, const QColor& colour) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// Closes the route the notice is shown in: the dialog on top of the navigator that holds `part`.
void closeNotice(QWidget* part) {
  // If no ancestor is a navigator, nothing is closed and the click has no effect.
  for (QWidget* w = part->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* navigator = qobject_cast<engine::Navigator*>(w)) {
      navigator->pop();
      return;
    }
  }
}

QWidget* noticeContent() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetHandle);
  column->addSpacing(18);
  column->addWidget(new UpdateBadge, 0, Qt::AlignHCenter);
  column->addSpacing(14);
  column->addWidget(textLabel(QStringLiteral("Update Available"), 20, true, kInk));
  column->addSpacing(10);
  column->addWidget(textLabel(
      QStringLiteral("App version အသစ်ထွက်ရှိနေပါသည်။ အကောင်းဆုံးအသုံးပြုနိုင်ရန် update လုပ်ပေးပါ။"), 15, false,
      kInk.lighter(180)));
  column->addSpacing(22);
  QList<QColor> colours{kTeal, kBlue};
  // The lambda captures `content`, the widget the search starts from. The button is laid out
  // inside that widget.
  column->addWidget(new GradientActionButton(QStringLiteral("OK"), material_icons::kCheck, colours,
                                             [content] { closeNotice(content); }));
  // Room for the button's shadow inside the scrolling area.
  column->addSpacing(8);
  return content;
}

}  // namespace

AppUpdateNoticeSheet::AppUpdateNoticeSheet(QWidget* parent)
    : SheetFrame(noticeContent(), kMaxWidth, Qt::white, QMargins(24, 12, 24, 18), parent) {}

}  // namespace mirabo::app
