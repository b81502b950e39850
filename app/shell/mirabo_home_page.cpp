/*
 * Builds and places the home page: a background picture or fallback gradient, the logo, the close
 * button, the eight tiles and the speaker button. Their positions come from a HomeLayout that is
 * recomputed on every resize and on every mute change. The MusicController is created here but
 * starts only in setUp, which also registers it for lifecycle changes and checks the startup
 * notices; dispose undoes the registration. Taps start coroutines that are not awaited. A speaker
 * tap toggles the music, and the controller's onMutedChanged callback swaps the speaker picture
 * and redoes the layout.
 */
#include "mirabo_home_page.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>

#include <mirabo/engine/accessibility.h>
#include <mirabo/engine/async.h>
#include <mirabo/engine/binding.h>

#include "animated_picture.h"
#include "fullscreen.h"
#include "image_button.h"
#include "menu_cards.h"
#include "music_controller.h"
#include "notify/app_update_controller.h"

namespace mirabo::app {
namespace {

const char* const kLogo = "server_assets/source/shared_assets/main-logo.png";
const char* const kClose = "server_assets/source/shared_assets/close.png";

// The shorter side of the application's view: the engine's root view when there is one,
// else the window the page is shown in.
double viewShorterSide(const QWidget* page) {
  // The view can be null, in which case the page's own top-level window gives the size.
  const QWidget* view = engine::Binding::instance().view();
  const QSize size = (view != nullptr ? view : page->window())->size();
  return qMin(size.width(), size.height());
}

}  // namespace

MiraboHomePage::MiraboHomePage(std::optional<QString> sharedAssetDirectory, ShellServices services)
    : sharedAssetDirectory_(std::move(sharedAssetDirectory)), services_(std::move(services)) {
  // Without a shared folder the path is none, and the controller then leaves out the music loop.
  std::optional<QString> musicFile = sharedAssetPath("bgmusic.mp3");
  music_ = new MusicController(musicFile, services_.delay, this);
  // Both the speaker picture and the layout are refreshed each time the mute choice flips.
  music_->onMutedChanged = [this] {
    showSpeakerState();
    rebuild();
  };

  logo_ = AnimatedPicture::fromAsset(kLogo, AnimatedPicture::Fit::contain, this);
  engine::setAccessibleRole(logo_, QAccessible::Graphic, "Mirabo");
  closeButton_ = new ImageButton(kClose, 104, "Close", [this] { engine::unawaited(closeApp()); }, this);
  closeButton_->setObjectName("closeButton");
  for (std::size_t i = 0; i < kMenuCards.size(); ++i) {
    const MenuCard& card = kMenuCards[i];
    // The tap captures the index, not the card. Tile 0 goes through openFlashcards, which opens
    // the same lesson path as the other tiles would.
    auto onTap = [this, i] {
      // openWebAsset returns at once while another opening is in progress, so repeated taps do not
      // stack.
      engine::unawaited(i == 0 ? openFlashcards() : openWebAsset(kMenuCards[i].lessonPath));
    };
    tiles_[i] = new ImageButton(card.imageAsset, 100, card.label, onTap, this);
    tiles_[i]->setObjectName(QString("tile%1").arg(i));
  }
  // The initial picture and label are replaced straight away by showSpeakerState below.
  speakerButton_ = new ImageButton("assets/speaker-off.png", 104, "Mute background music",
                                   [this] { engine::unawaited(music_->toggleMusic()); }, this);
  speakerButton_->setObjectName("speakerButton");
  showSpeakerState();
}

MiraboHomePage::~MiraboHomePage() = default;

std::optional<QString> MiraboHomePage::sharedAssetPath(const QString& name) const {
  // The result is always "<dir>/shared_assets/<name>", for example "D/shared_assets/bg.gif".
  if (!sharedAssetDirectory_) return std::nullopt;
  return *sharedAssetDirectory_ + "/shared_assets/" + name;
}

void MiraboHomePage::setUp() {
  // The controller is registered before it starts, so a pause or resume during its start-up
  // reaches it.
  engine::Binding::instance().lifecycle().addObserver(music_);
  // playBackgroundMusic returns at once if the music is muted, the app is inactive or the music is
  // already playing.
  engine::unawaited(music_->playBackgroundMusic());
  engine::unawaited(checkStartupNotices());
}

void MiraboHomePage::dispose() {
  engine::Binding::instance().lifecycle().removeObserver(music_);
  music_->dispose();
}

QCoro::Task<> MiraboHomePage::checkStartupNotices() {
  // The QPointer notices if the page is deleted while the notice is awaited.
  QPointer<MiraboHomePage> self(this);
  co_await AppUpdateController::showUpdateNoticeIfNeeded(this);
  if (self && self->mounted()) restoreFullscreenSoon();
}

QCoro::Task<> MiraboHomePage::openFlashcards() { co_await openWebAsset(kMenuCards[0].lessonPath); }

void MiraboHomePage::showSpeakerState() {
  // The picture and label say what a tap will do, not what is happening now.
  const bool muted = music_->isMusicMuted();
  speakerButton_->setImage(muted ? "assets/speaker-on.png" : "assets/speaker-off.png");
  speakerButton_->setLabel(muted ? "Unmute background music" : "Mute background music");
}

void MiraboHomePage::resizeEvent(QResizeEvent*) { rebuild(); }

void MiraboHomePage::rebuild() {
  // The layout depends on both the page size and the shorter side of the whole view.
  layout_ = homeLayout(width(), height(), viewShorterSide(this));
  buildHomeBackground();
  const QSize logoPicture = logo_->pictureSize();
  // The logo height keeps the picture's aspect ratio: a width of 300 with a 600×200 picture gives
  // 100. An empty picture gives 0, which avoids dividing by zero.
  const double logoHeight =
      logoPicture.isEmpty() ? 0 : layout_.logoWidth * logoPicture.height() / logoPicture.width();
  logo_->setGeometry(QRectF(layout_.logoTopLeft, QSizeF(layout_.logoWidth, logoHeight)).toRect());
  // The buttons are square, so the cell width alone sets their size.
  closeButton_->setButtonSize(layout_.closeButton.width());
  closeButton_->move(layout_.closeButton.topLeft().toPoint());
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i]->setButtonSize(layout_.cells[i].width());
    tiles_[i]->move(layout_.cells[i].topLeft().toPoint());
  }
  speakerButton_->setButtonSize(layout_.speakerButton.width());
  speakerButton_->move(layout_.speakerButton.topLeft().toPoint());
}

void MiraboHomePage::buildHomeBackground() {
  // The file is looked for at every rebuild: a picture removed meanwhile gives the gradient.
  const std::optional<QString> file = sharedAssetPath("bg.gif");
  const bool present = file && QFileInfo(*file).isFile();
  if (!present) {
    // Deleting a null pointer does nothing, so this branch also covers a background that never
    // existed.
    delete background_;
    background_ = nullptr;
  } else if (background_ == nullptr) {
    background_ = new AnimatedPicture(*file, AnimatedPicture::Fit::cover, this);
    // lower() keeps the background behind the logo, the tiles and the buttons.
    background_->lower();
    background_->show();
  }
  if (background_ != nullptr) background_->setGeometry(rect());
  // The repaint makes paintEvent draw the gradient once the background picture is gone.
  update();
}

void MiraboHomePage::paintEvent(QPaintEvent*) {
  // The background widget covers the whole page, so the gradient is drawn only when there is no
  // background picture.
  if (background_ != nullptr) return;
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0xB9, 0xF6, 0xCA));  // light green
  gradient.setColorAt(1, QColor(0x87, 0xCE, 0xEB));  // sky blue
  painter.fillRect(rect(), gradient);
}

}  // namespace mirabo::app
