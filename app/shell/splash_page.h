// The first page of the application.
#pragma once

#include <mirabo/engine/page.h>

namespace mirabo::app {

class MiraboSplashPage : public engine::Page {
  Q_OBJECT
 public:
  MiraboSplashPage();
};

}  // namespace mirabo::app
