#include "floating_message.h"

#include <QHBoxLayout>

#include "shell_text.h"

namespace mirabo::app {

using namespace std::chrono_literals;

// Builds the content of the bar shown for a failed opening attempt, plus the options the navigator
// uses to float it. The widget is returned with no parent.
QWidget* newFloatingMessage(const QString& message) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  row->addWidget(newIconLabel("wifi_off", 22, Qt::white, content), 0, Qt::AlignVCenter);
  auto* text = new TextLabel(message, 14, 600, Qt::white, 0, content);
  // The object name lets the message text be found.
  text->setObjectName("floatingMessageText");
  row->addWidget(text, 1);
  return content;
}

engine::SnackBarOptions floatingMessageOptions() {
  // Six seconds, dark red, corner radius 16.
  return {.duration = 6s, .background = QColor(0x8B, 0x1A, 0x1A), .cornerRadius = 16};
}

}  // namespace mirabo::app
