#include "splash_page.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <mirabo/engine/async.h>
#include <mirabo/engine/method_call.h>
#include <mirabo/engine/navigator.h>

#include "animated_picture.h"
#include "gradient_card.h"
#include "kids_progress_bar.h"
#include "mirabo_home_page.h"
#include "new_audio_player.h"
#include "shell_text.h"

namespace mirabo::app {
namespace {

const QString kPreparingText = "ခဏလေးနော်… သင်ခန်းစာလေးတွေ ပြင်ဆင်နေပါတယ်";
const QString kOfflineText = "အင်တာနက်မရှိလည်း ရပြီးသားသင်ခန်းစာတွေ သုံးလို့ရပါတယ်";
constexpr int kCardMaxWidth = 560;
constexpr int kCardMargin = 28;
constexpr int kCardPadding = 20;
constexpr int kIconSize = 18;
constexpr int kIconGap = 8;

// The translucent white card near the bottom edge that holds the status and the bar.
class StatusCard : public QWidget {
 public:
  explicit StatusCard(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(rect(), 22, 22);
  }
};

}  // namespace

MiraboSplashPage::MiraboSplashPage(ShellServices services)
    : services_(std::move(services)), splashPlayer_(newAudioPlayer()), statusText_(kPreparingText) {
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0x9E, 0x9E, 0x9E));
  setPalette(grey);

  picture_ = AnimatedPicture::fromAsset("assets/main.gif", AnimatedPicture::Fit::fullHeight, this);
  picture_->lower();
  auto* card = new StatusCard(this);
  card_ = card;
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(kCardPadding, 14, kCardPadding, 16);
  cardLayout->setSpacing(10);
  auto* line = new QHBoxLayout;
  line->setSpacing(kIconGap);
  // The icon stays just before the text; both sit in the middle of the card.
  line->addStretch(1);
  line->addWidget(newIconLabel("auto_awesome", kIconSize, QColor(0xFF, 0x8A, 0x1F), card), 0, Qt::AlignVCenter);
  status_ = new TextLabel(statusText_, 14, 700, QColor(0x33, 0x33, 0x33), 0, card);
  status_->setAlignment(Qt::AlignCenter);
  status_->setObjectName("splashStatus");
  line->addWidget(status_, 0);
  line->addStretch(1);
  cardLayout->addLayout(line);
  bar_ = new KidsProgressBar(progress_, 9, card);
  cardLayout->addWidget(bar_);
}

MiraboSplashPage::~MiraboSplashPage() = default;

void MiraboSplashPage::setUp() {
  engine::unawaited(playSplashMusic());
  engine::unawaited(showHomeAfterDelay());
}

void MiraboSplashPage::dispose() { engine::unawaited(splashPlayer_->dispose()); }

void MiraboSplashPage::resizeEvent(QResizeEvent*) {
  // The picture lies behind the card, as high as the page; the card sits near the bottom.
  picture_->setGeometry(rect());
  placeCard();
}

void MiraboSplashPage::placeCard() {
  const int cardWidth = qMin(kCardMaxWidth, width() - 2 * kCardMargin);
  // The text takes the width it needs and wraps only when the card is too narrow for it.
  const int textRoom = cardWidth - 2 * kCardPadding - kIconSize - kIconGap;
  const int textWidth = status_->fontMetrics().horizontalAdvance(statusText_) + 2;
  status_->setFixedWidth(qMax(1, qMin(textWidth, textRoom)));
  const int cardHeight = card_->layout()->totalHeightForWidth(cardWidth);
  card_->setGeometry((width() - cardWidth) / 2, height() - kCardMargin - cardHeight, cardWidth, cardHeight);
}

void MiraboSplashPage::showStatus() {
  status_->setPlainText(statusText_);
  bar_->setValue(progress_);
  placeCard();  // a longer text may wrap onto another line
}

QCoro::Task<> MiraboSplashPage::playSplashMusic() {
  QPointer<MiraboSplashPage> self(this);
  // The player belongs to the page; a page gone during a wait ends the tune's set-up.
  plugins::AudioPlayer* player = splashPlayer_.get();
  try {
    co_await player->setReleaseMode(plugins::ReleaseMode::loop);
    if (!self) co_return;
    co_await player->play(plugins::AudioSource::asset("main.mp3"), 1.0);
  } catch (const engine::PlatformException& error) {
    qDebug().noquote() << "Splash music could not start: " + QString::fromUtf8(error.what());
  } catch (const engine::MissingPluginException& error) {
    qDebug().noquote() << "Splash music is unavailable: " + QString::fromUtf8(error.what());
  }
}

QCoro::Task<> MiraboSplashPage::stopSplashMusic() {
  try {
    co_await splashPlayer_->stop();
  } catch (const engine::PlatformException& error) {
    qDebug().noquote() << "Splash music could not stop cleanly: " + QString::fromUtf8(error.what());
  } catch (const engine::MissingPluginException& error) {
    qDebug().noquote() << "Splash music stop is unavailable: " + QString::fromUtf8(error.what());
  }
}

QCoro::Task<> MiraboSplashPage::showHomeAfterDelay() {
  QPointer<MiraboSplashPage> self(this);
  // The minimum display time runs while the pack is being made current.
  QCoro::Task<> minimum = services_.delay(kMinimumDisplay);
  auto onProgress = [self](const QString&, double progress, const QString& message) {
    if (!self || !self->mounted()) return;
    self->progress_ = progress;
    self->statusText_ = message;
    self->showStatus();
  };
  std::optional<QString> failure;
  try {
    const QString entryFile = co_await services_.ensurePack("shared_assets", onProgress);
    if (self) sharedAssetDirectory_ = QFileInfo(QFileInfo(entryFile).absolutePath()).absolutePath();
  } catch (const AssetPackException& error) {
    failure = error.message();
  } catch (const std::exception& error) {
    // A transport, time-out or file failure is treated the same: the home page must open.
    failure = QString::fromUtf8(error.what());
  }
  if (failure) {
    if (self && self->mounted()) {
      statusText_ = kOfflineText;
      showStatus();
    }
    qDebug().noquote() << "Splash asset check failed: " + *failure;
  }
  co_await std::move(minimum);
  if (!self || !self->mounted()) co_return;
  engine::unawaited(stopSplashMusic());
  engine::unawaited(navigator()->pushReplacementWithFade(new MiraboHomePage(sharedAssetDirectory_, services_)));
}

}  // namespace mirabo::app
