// The first page: an animated picture and a tune while the shared pack is made current,
// then a fade over to the home page.
#pragma once

#include <memory>
#include <optional>

#include <mirabo/engine/page.h>
#include <mirabo/plugins/audio_player.h>

#include "shell_services.h"

namespace mirabo::app {

class AnimatedPicture;
class KidsProgressBar;
class TextLabel;

class MiraboSplashPage : public engine::Page {
  Q_OBJECT
 public:
  explicit MiraboSplashPage(ShellServices services = ShellServices::standard());
  ~MiraboSplashPage() override;

  static constexpr auto kMinimumDisplay = std::chrono::seconds(2);

 protected:
  void setUp() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> playSplashMusic();
  QCoro::Task<> showHomeAfterDelay();
  QCoro::Task<> stopSplashMusic();
  void showStatus();
  void placeCard();

  ShellServices services_;
  std::unique_ptr<plugins::AudioPlayer> splashPlayer_;
  double progress_ = 0.0;
  QString statusText_;
  std::optional<QString> sharedAssetDirectory_;

  AnimatedPicture* picture_;
  QWidget* card_;
  TextLabel* status_;
  KidsProgressBar* bar_;
};

}  // namespace mirabo::app
