#include "splash_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mirabo::app {

// A plain first page: the name of the application on the theme's surface.
MiraboSplashPage::MiraboSplashPage() {
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel("Mirabo", this);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setPointSize(32);
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
}

}  // namespace mirabo::app
