/*
 * Builds the exit question as a gradient card with a centred question and two buttons of equal
 * width. The outline button calls choose(false) and the filled one choose(true). The dialog never
 * closes itself; the callback has to. The object names let each button be looked up by name.
 */
#include "exit_confirmation_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "gradient_card.h"
#include "shell_text.h"

namespace mirabo::app {
namespace {

// Both styles take their colour from primaryColor. Filled buttons are primary with white text; the
// others are transparent with a primary border and text. A radius of 23 is half the minimum height
// of 46, which gives round ends at that height.
QPushButton* newChoice(const QString& text, bool filled, std::function<void()> onClick, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFont(shellFont(15, 800));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(46);
  const QColor primary = primaryColor();
  button->setStyleSheet(
      filled ? QString("QPushButton{background:%1;color:white;border:none;border-radius:23px;padding:6px 12px;}")
                   .arg(primary.name())
             : QString("QPushButton{background:transparent;color:%1;border:2px solid %1;border-radius:23px;"
                       "padding:6px 12px;}")
                   .arg(primary.name()));
  // The button is the connection's context, so the slot goes away with the button.
  QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
  return button;
}

}  // namespace

ExitConfirmationDialog::ExitConfirmationDialog(std::function<void(bool)> choose, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  // Room for the card's soft shadow.
  outer->setContentsMargins(24, 24, 24, 24);
  auto* card = new GradientCard(QColor(0xFF, 0xE0, 0x66), QColor(0x2E, 0xC4, 0xB6), true, this);
  // With equal minimum and maximum widths, the card is fixed at 430 wide.
  card->setMaximumWidth(kMaxWidth);
  card->setMinimumWidth(kMaxWidth);
  outer->addWidget(card);
  QVBoxLayout* panel = card->content();
  auto* question = new TextLabel("Mirabo ကနေ ထွက်ချင်တာ သေချာပြီလား?", 15, 600, QColor(0x3A, 0x2E, 0x28), 1.5, card);
  question->setAlignment(Qt::AlignCenter);
  panel->addWidget(question);
  panel->addSpacing(24);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  // Each lambda holds its own copy of choose, so the callback outlives the constructor's argument.
  auto* stay = newChoice("မဟုတ်ပါ", false, [choose] { choose(false); }, card);
  stay->setObjectName("stayButton");
  auto* close = newChoice("ပိတ်မည်", true, [choose] { choose(true); }, card);
  close->setObjectName("closeAppButton");
  // Equal stretch factors split the row's width evenly between the two buttons.
  buttons->addWidget(stay, 1);
  buttons->addWidget(close, 1);
  panel->addLayout(buttons);
}

}  // namespace mirabo::app
