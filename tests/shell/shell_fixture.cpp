#include "shell_fixture.h"

#include <QTest>

namespace mirabo::testing {

ShellTest::ShellTest() {
  // Whatever the pages start besides the shell (the update check) stays on this machine.
  qputenv("MIRABO_CONTENT_SERVER", "http://127.0.0.1:9");
  binding.publish(plugins::kAudioPlayerService, audio);
  navigator->resize(1280, 720);
  navigator->show();
}

ShellTest::~ShellTest() {
  navigator.reset();
  // Work still waiting resumes, finds its page gone and ends.
  clock.finishAll();
  packs.failAll();
  pump(20ms);
}

app::MiraboHomePage* ShellTest::showHome(std::optional<QString> sharedAssetDirectory) {
  auto* home = new app::MiraboHomePage(std::move(sharedAssetDirectory), services());
  navigator->setRoot(home);
  pump(10ms);
  return home;
}

void ShellTest::tap(const char* objectName) {
  auto* widget = navigator->findChild<QWidget*>(objectName);
  ASSERT_NE(widget, nullptr) << objectName;
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void ShellTest::tapBarrier() {
  QWidget* barrier = navigator->childAt(QPoint(5, 5));
  ASSERT_NE(barrier, nullptr);
  QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(navigator.get(), QPoint(5, 5)));
}

void ShellTest::advance(std::chrono::milliseconds step) {
  clock.advance(step);
  pump(10ms);
}

}  // namespace mirabo::testing
