// Renders the shell's pages offscreen into PNG files for review by eye:
//   ninja -C build/shell shell_screenshots && build/shell/tests/bin/shell_screenshots [folder]
// Pictures, fonts and the shared background come from the source tree; sound is silent
// (the recording audio service) and the pack manager and clock are scripted.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/navigator.h>

#include "asset_pack_manager/asset_pack_exception.h"
#include "event_loop.h"
#include "manual_clock.h"
#include "recording_audio_player.h"
#include "scripted_pack_manager.h"
#include "shell/mirabo_home_page.h"
#include "shell/splash_page.h"

namespace mirabo {
namespace {

using namespace std::chrono_literals;
using testing::pump;

class Shots {
 public:
  explicit Shots(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    binding_.assets().registerFonts();
    binding_.publish(plugins::kAudioPlayerService, std::make_shared<testing::RecordingAudioService>());
  }

  ~Shots() {
    // Pages go first; what still waits resumes, finds them gone and ends.
    navigator_.reset();
    clock_.finishAll();
    packs_.failAll();
    pump(50ms);
  }

  void run() {
    splash();
    home("home_wide", QSize(1280, 720));
    home("home_compact", QSize(1000, 560));
    opening();
  }

 private:
  app::ShellServices services() { return {packs_.ensurePack(), clock_.delay()}; }

  void show(QSize size) {
    navigator_ = std::make_unique<engine::Navigator>();
    navigator_->resize(size);
    navigator_->show();
  }

  void shoot(const QString& name) {
    pump(450ms);  // progress bars and fades come to rest
    const QString file = folder_ + "/" + name + ".png";
    navigator_->grab().save(file);
    std::printf("%s\n", qPrintable(file));
  }

  void tap(const char* objectName) {
    auto* widget = navigator_->findChild<QWidget*>(objectName);
    if (widget != nullptr) QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  void splash() {
    show(QSize(1280, 720));
    navigator_->setRoot(new app::MiraboSplashPage(services()));
    pump(50ms);
    packs_.report(0.45, app::asset_pack_texts::downloading);
    shoot("splash");
    packs_.fail(app::AssetPackException("offline"));
    shoot("splash_offline");
  }

  // A home page over the sample shared pack's background, unmuted and muted.
  void home(const QString& name, QSize size) {
    show(size);
    navigator_->setRoot(new app::MiraboHomePage(QString(MIRABO_SOURCE_DIR) + "/server_assets/source", services()));
    shoot(name);
    tap("speakerButton");
    shoot(name + "_muted");
  }

  // Without a shared folder: the gradient background, then the dialogs over it.
  void opening() {
    show(QSize(1280, 720));
    navigator_->setRoot(new app::MiraboHomePage(std::nullopt, services()));
    shoot("home_gradient");
    tap("tile1");
    clock_.advance(app::MiraboHomePage::kDialogThreshold);
    pump(20ms);
    packs_.report(0.62, app::asset_pack_texts::downloading);
    shoot("download_dialog");
    packs_.answer("/content/learning/index.html");
    shoot("download_dialog_ready");
    clock_.advance(app::MiraboHomePage::kReadyPause);
    pump(20ms);
    navigator_->pop();  // the lesson page
    pump(400ms);

    tap("tile2");
    packs_.fail(app::AssetPackException(app::asset_pack_texts::downloadRefused));
    shoot("floating_message");

    tap("closeButton");
    shoot("exit_dialog");
  }

  QString folder_;
  engine::Binding binding_{MIRABO_SOURCE_DIR};
  testing::ManualClock clock_;
  testing::ScriptedPackManager packs_;
  std::unique_ptr<engine::Navigator> navigator_;
};

}  // namespace
}  // namespace mirabo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Nothing the pages start may leave this machine.
  qputenv("MIRABO_CONTENT_SERVER", "http://127.0.0.1:9");
  QApplication application(argc, argv);
  {
    mirabo::Shots shots(argc > 1 ? argv[1] : MIRABO_SCREENSHOT_DIR);
    shots.run();
  }
  return 0;
}
