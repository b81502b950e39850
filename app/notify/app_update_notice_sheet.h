// The notice that a new version of the application exists. It only informs: its one button
// closes it.
#pragma once

#include "sheet_frame.h"

namespace mirabo::app {

class AppUpdateNoticeSheet : public SheetFrame {
  Q_OBJECT
 public:
  static constexpr int kMaxWidth = 430;

  explicit AppUpdateNoticeSheet(QWidget* parent = nullptr);
};

}  // namespace mirabo::app
