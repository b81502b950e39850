// The real program: once the home page is up, the close button and "ပိတ်မည်" close the
// window and the program ends normally. The host answers closeApp as not implemented, so it
// is the engine's leave request that closes the window. No content server answers, so the
// splash page takes its offline way to the home page.
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mirabo/engine/binding.h>

#include "event_loop.h"
#include "shell/exit_confirmation_dialog.h"
#include "shell/home_layout.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using testing::waitUntil;

// Where the program's window is on the screen, as the X server says.
QRect windowGeometry() {
  QProcess xdotool;
  xdotool.start("xdotool", {"search", "--onlyvisible", "--name", "^mirabo$", "getwindowgeometry", "--shell"});
  xdotool.waitForFinished(5000);
  const QString out = QString::fromUtf8(xdotool.readAllStandardOutput());
  auto value = [&](const char* key) {
    return QRegularExpression(QString("%1=(\\d+)").arg(key)).match(out).captured(1).toInt();
  };
  return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

QColor screenPixel(QPoint point) {
  return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

void click(QPoint point) {
  QProcess::execute("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

// The close button's red, undimmed: the home page is in front.
bool isCloseRed(const QColor& c) { return c.red() > 200 && c.green() < 140 && c.blue() < 140; }

// Where "ပိတ်မည်" lies relative to the centre of the window, with the fonts the program uses.
QPoint confirmOffset() {
  engine::Binding binding(MIRABO_SOURCE_DIR);
  binding.assets().registerFonts();
  ExitConfirmationDialog dialog([](bool) {});
  // Laid out as it would be shown, without appearing over the program's window.
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  dialog.show();
  dialog.adjustSize();
  const auto* button = dialog.findChild<QPushButton*>("closeAppButton");
  return button->mapTo(&dialog, button->rect().center()) - dialog.rect().center();
}

TEST(CloseAppProcess, CloseOnTheHomePageClosesTheWindowAndTheProgramEndsWithZero) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MIRABO_CONTENT_SERVER", "http://127.0.0.1:9");
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  QProcess host;
  host.setProcessEnvironment(env);
  host.setProcessChannelMode(QProcess::ForwardedChannels);
  host.start(MIRABO_HOST_PATH, {});
  ASSERT_TRUE(host.waitForStarted());

  QRect window;
  ASSERT_TRUE(waitUntil([&] { return (window = windowGeometry()).width() > 0; }, 60s));
  const HomeLayout layout = homeLayout(window.width(), window.height(), std::min(window.width(), window.height()));
  const QPoint close = window.topLeft() + layout.closeButton.center().toPoint();
  // Right of the white cross, on the red disc.
  const QPoint red = close + QPoint(qRound(layout.closeButton.width() * 0.3), 0);
  ASSERT_TRUE(waitUntil([&] { return isCloseRed(screenPixel(red)); }, 60s));

  click(close);
  // The dialog's barrier dims the close button.
  ASSERT_TRUE(waitUntil([&] { return !isCloseRed(screenPixel(red)); }, 20s));
  click(window.center() + confirmOffset());

  ASSERT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, 30s));
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), 0);
  if (host.state() != QProcess::NotRunning) {
    host.kill();
    host.waitForFinished();
  }
}

}  // namespace
}  // namespace mirabo::app
