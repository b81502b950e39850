// A picture of the asset set or the file system, animated when the file is (GIF), drawn in
// one of three fits.
#pragma once

#include <QMovie>
#include <QWidget>

namespace mirabo::app {

class AnimatedPicture : public QWidget {
  Q_OBJECT
 public:
  enum class Fit {
    contain,     // the whole picture inside the widget, aspect ratio kept, centred
    cover,       // the widget filled, aspect ratio kept, the overflow cropped
    fullHeight,  // as high as the widget, as wide as the aspect ratio says, centred
  };

  // `file` is a path of the file system; see fromAsset for names of the asset set.
  AnimatedPicture(const QString& file, Fit fit, QWidget* parent = nullptr);
  static AnimatedPicture* fromAsset(const QString& imageAsset, Fit fit, QWidget* parent = nullptr);

  const QString& file() const { return file_; }
  // The picture's size in its own pixels; empty when the file cannot be read.
  QSize pictureSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString file_;
  Fit fit_;
  QMovie movie_;
};

}  // namespace mirabo::app
