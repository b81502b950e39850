#include "windows_lesson_web_view_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include <mirabo/engine/navigator.h>

#include "shell/image_button.h"

namespace mirabo::app {

// Until lessons run in a web view, the page names the entry file and offers the way back.
WindowsLessonWebViewPage::WindowsLessonWebViewPage(QString filePath) : filePath_(std::move(filePath)) {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ImageButton("server_assets/source/shared_assets/left.png", 64, "Back", [this] {
    if (mounted()) navigator()->pop();
  }), 0, Qt::AlignLeft | Qt::AlignTop);
  auto* path = new QLabel(filePath_, this);
  path->setAlignment(Qt::AlignCenter);
  path->setWordWrap(true);
  layout->addWidget(path, 1);
}

}  // namespace mirabo::app
