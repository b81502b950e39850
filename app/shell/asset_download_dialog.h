// The dialog that follows one opening attempt's pack download: a picture, the progress bar,
// the status text and the percentage. The user cannot close it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace mirabo::app {

class AnimatedPicture;
class KidsProgressBar;
class TextLabel;

struct PackDownloadState {
  double progress = 0.0;
  QString message;
  bool isComplete = false;

  static PackDownloadState initial();
  static PackDownloadState reported(double progress, const QString& message) { return {progress, message, false}; }
  static PackDownloadState ready();
};

// Holds one attempt's state; replacing the value tells the dialog.
class DownloadStateHolder : public QObject {
  Q_OBJECT
 public:
  explicit DownloadStateHolder(PackDownloadState value) : value_(std::move(value)) {}
  const PackDownloadState& value() const { return value_; }
  void setValue(PackDownloadState value);

 signals:
  void changed();

 private:
  PackDownloadState value_;
};

// The percentage shown for `progress`: limited to 0 … 100, rounded half up.
int shownPercent(double progress);

class AssetDownloadDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 440;

  // Does not own `downloadState`; follows it while it exists.
  explicit AssetDownloadDialog(DownloadStateHolder* downloadState, QWidget* parent = nullptr);

  const AnimatedPicture* picture() const { return picture_; }
  const KidsProgressBar* bar() const { return bar_; }
  QString messageText() const;
  QString percentText() const;

 private:
  void showState();

  QPointer<DownloadStateHolder> downloadState_;
  QVBoxLayout* panel_;
  AnimatedPicture* picture_ = nullptr;
  bool pictureComplete_ = false;
  KidsProgressBar* bar_;
  TextLabel* message_;
  QLabel* percent_;
};

}  // namespace mirabo::app
