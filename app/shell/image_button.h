// A square button that shows one picture of the application's own asset set.
#pragma once

#include <functional>

#include <QPixmap>
#include <QWidget>

namespace mirabo::app {

// The picture is scaled to fit the square with its aspect ratio kept; a tap anywhere on the
// square runs `onTap`; accessibility announces a button carrying `label`. It gives no
// visual feedback of its own.
class ImageButton : public QWidget {
  Q_OBJECT
 public:
  ImageButton(const QString& imageAsset, double size, const QString& label, std::function<void()> onTap,
              QWidget* parent = nullptr);

  void setImage(const QString& imageAsset);
  void setLabel(const QString& label);
  void setButtonSize(double size);
  const QString& imageAsset() const { return imageAsset_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString imageAsset_;
  QPixmap picture_;
  std::function<void()> onTap_;
};

}  // namespace mirabo::app
