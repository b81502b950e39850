// Asks before the application closes: true to close, false to stay.
#pragma once

#include <functional>

#include <QWidget>

namespace mirabo::app {

class ExitConfirmationDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxWidth = 430;

  // Each button calls `choose` with its result; the caller closes the dialog with it.
  explicit ExitConfirmationDialog(std::function<void(bool)> choose, QWidget* parent = nullptr);
};

}  // namespace mirabo::app
