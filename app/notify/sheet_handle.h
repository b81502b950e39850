// The small pill at the top of a sheet: decoration only.
#pragma once

#include <QWidget>

namespace mirabo::app {

class SheetHandle : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kPillSize{48, 4};

  explicit SheetHandle(QWidget* parent = nullptr);
  QSize sizeHint() const override { return kPillSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mirabo::app
