/*
 * Supplies the engine's configuration: title, a colour scheme seeded from kSeedColor, US English,
 * a 200 ms theme animation, and a factory that builds the splash page as home.
 */
#include "my_app.h"

#include "shell/splash_page.h"

namespace mirabo::app {

using namespace std::chrono_literals;

engine::AppConfig myApp() {
  return {
      .title = "Mirabo",
      .colorScheme = engine::ColorScheme::fromSeed(kSeedColor),
      .locale = QLocale(QLocale::English, QLocale::UnitedStates),
      .themeAnimationDuration = 200ms,
      .home = [] { return new MiraboSplashPage(); },
  };
}

}  // namespace mirabo::app
