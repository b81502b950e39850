// The main menu: the shared background, the logo, the close button, eight activity tiles
// and the speaker button. It stays at the bottom of the navigation stack for the whole run.
#pragma once

#include <array>
#include <optional>

#include <mirabo/engine/page.h>

#include "home_layout.h"
#include "shell_services.h"

namespace mirabo::app {

class AnimatedPicture;
class ImageButton;
class MusicController;

class MiraboHomePage : public engine::Page {
  Q_OBJECT
 public:
  static constexpr auto kDialogThreshold = std::chrono::milliseconds(250);
  static constexpr auto kReadyPause = std::chrono::milliseconds(2600);
  static constexpr auto kFloatingMessageDuration = std::chrono::seconds(6);

  // `sharedAssetDirectory`: the folder that holds the "shared_assets" folder; none when the
  // shared pack was not made ready.
  explicit MiraboHomePage(std::optional<QString> sharedAssetDirectory,
                          ShellServices services = ShellServices::standard());
  ~MiraboHomePage() override;

  const std::optional<QString>& sharedAssetDirectory() const { return sharedAssetDirectory_; }
  MusicController& music() const { return *music_; }
  bool isOpeningAsset() const { return isOpeningAsset_; }
  // The layout of the last rebuild.
  const HomeLayout& layoutQuantities() const { return layout_; }

 protected:
  void setUp() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> sharedAssetPath(const QString& name) const;
  void rebuild();
  void buildHomeBackground();
  void showSpeakerState();
  QCoro::Task<> checkStartupNotices();
  QCoro::Task<> openWebAsset(QString lessonPath);
  QCoro::Task<> openFlashcards();
  QCoro::Task<> closeApp();
  void showFloatingMessage(const QString& message);

  std::optional<QString> sharedAssetDirectory_;
  ShellServices services_;
  MusicController* music_;
  bool isOpeningAsset_ = false;
  HomeLayout layout_{};

  AnimatedPicture* background_ = nullptr;
  AnimatedPicture* logo_;
  ImageButton* closeButton_;
  std::array<ImageButton*, 8> tiles_{};
  ImageButton* speakerButton_;
};

}  // namespace mirabo::app
