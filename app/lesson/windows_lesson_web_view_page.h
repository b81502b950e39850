// The page that shows an installed lesson.
#pragma once

#include <mirabo/engine/page.h>

namespace mirabo::app {

class WindowsLessonWebViewPage : public engine::Page {
  Q_OBJECT
 public:
  // `filePath`: the absolute path of the lesson's entry file.
  explicit WindowsLessonWebViewPage(QString filePath);

  const QString& filePath() const { return filePath_; }

 private:
  QString filePath_;
};

}  // namespace mirabo::app
