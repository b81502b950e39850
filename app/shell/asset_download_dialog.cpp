/*
 * Shows one pack download's state. DownloadStateHolder keeps the current PackDownloadState and
 * emits changed on each setValue. The dialog, connected to that signal, redraws its picture, bar,
 * message and percentage from the held value in showState. The constructor calls showState once,
 * so the first state shows before any change arrives.
 */
#include "asset_download_dialog.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>

#include "animated_picture.h"
#include "asset_pack_manager/asset_pack_exception.h"
#include "gradient_card.h"
#include "kids_progress_bar.h"
#include "shell_text.h"

namespace mirabo::app {
namespace {
constexpr int kPictureSide = 150;
const QColor kText(0x3A, 0x2E, 0x28);
}  // namespace

// Progress 0 and not complete, with its own status text.
PackDownloadState PackDownloadState::initial() { return {0.0, "သင်ခန်းစာရှိပြီးသားလား စစ်ပေးနေပါတယ်…", false}; }

// Full progress and complete, with the shared ready text.
PackDownloadState PackDownloadState::ready() { return {1.0, asset_pack_texts::ready, true}; }

// changed is emitted on every call, even when the new value equals the old one.
void DownloadStateHolder::setValue(PackDownloadState value) {
  value_ = std::move(value);
  emit changed();
}

// For 0.456 this is floor(45.6 + 0.5) = 46. 1.3 is bounded to 100 and -0.2 to 0.
int shownPercent(double progress) { return static_cast<int>(std::floor(qBound(0.0, progress, 1.0) * 100 + 0.5)); }

AssetDownloadDialog::AssetDownloadDialog(DownloadStateHolder* downloadState, QWidget* parent)
    : QWidget(parent), downloadState_(downloadState) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GradientCard(QColor(0xFF, 0x9F, 0x1C), QColor(0x3C, 0xB4, 0x4B), false, this);
  card->setFixedWidth(kWidth);
  outer->addWidget(card);
  panel_ = card->content();
  panel_->setSpacing(14);

  // The bar and the text row are added first. The picture is later inserted at index 0, so it sits
  // above them.
  bar_ = new KidsProgressBar(0.0, 13, card);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  message_ = new TextLabel({}, 13, 600, kText, 1.4, card);
  percent_ = new QLabel(card);
  percent_->setFont(shellFont(16, 900));
  QPalette palette = percent_->palette();
  palette.setColor(QPalette::WindowText, kText);
  percent_->setPalette(palette);
  row->addWidget(message_, 1);
  row->addWidget(percent_, 0, Qt::AlignVCenter);
  panel_->addWidget(bar_);
  panel_->addLayout(row);

  connect(downloadState_, &DownloadStateHolder::changed, this, &AssetDownloadDialog::showState);
  showState();
}

void AssetDownloadDialog::showState() {
  // The QPointer turns null once the holder is destroyed, and from then on the dialog keeps its
  // last shown state.
  if (!downloadState_) return;
  const PackDownloadState& state = downloadState_->value();
  // A new picture element each time completion changes, so its animation starts afresh.
  if (picture_ == nullptr || state.isComplete != pictureComplete_) {
    // The first call finds no picture, and the load_start or load_finished picture is chosen by
    // completion. The old widget is deleted before its replacement takes the top of the panel.
    delete picture_;
    pictureComplete_ = state.isComplete;
    picture_ = AnimatedPicture::fromAsset(state.isComplete ? "assets/load_finished.gif" : "assets/load_start.gif",
                                          AnimatedPicture::Fit::contain, this);
    picture_->setFixedSize(kPictureSide, kPictureSide);
    panel_->insertWidget(0, picture_, 0, Qt::AlignHCenter);
  }
  bar_->setValue(state.progress);
  message_->setPlainText(state.message);
  // The percentage comes from the same progress value as the bar, so the two never disagree.
  percent_->setText(QString("%1%").arg(shownPercent(state.progress)));
}

QString AssetDownloadDialog::messageText() const { return message_->plainText(); }

QString AssetDownloadDialog::percentText() const { return percent_->text(); }

}  // namespace mirabo::app
