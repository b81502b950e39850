// The flashcards lesson as a child meets it: built into packs from its sources, served by the
// development content server on loopback, installed by the pack manager, shown on the real
// web view; a tap on a card reaches the app channel with the card's word.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "asset_pack_manager.h"
#include "content_server_process.h"
#include "event_loop.h"
#include "lesson/web_view_body.h"
#include "lesson/windows_lesson_web_view_page.h"
#include "web_engine_fixture.h"

namespace mirabo::app {
namespace {

using testing::AppChannelRecorder;
using testing::pump;
using testing::waitUntil;
using namespace std::chrono_literals;

// Where the document shows its first card, and that card's word; empty until it is laid out.
QVariantList firstCard(QWebEngineView& view) {
  auto answer = std::make_shared<QVariant>();
  view.page()->runJavaScript(
      "(function () { var c = document.querySelector('.card'); if (!c) return null;"
      "  var r = c.getBoundingClientRect();"
      "  return [r.left + r.width / 2, r.top + r.height / 2, c.dataset.word]; })()",
      [answer](const QVariant& value) { *answer = value; });
  waitUntil([&] { return answer->isValid(); }, 5s);
  return answer->toList();
}

class FlashcardsEndToEndTest : public testing::WebEngineFixture {
 protected:
  QTemporaryDir served;
  QTemporaryDir data;
};

TEST_F(FlashcardsEndToEndTest, TheInstalledLessonSpeaksTheTappedCard) {
  QProcess builder;
  builder.setProcessChannelMode(QProcess::ForwardedChannels);
  builder.start(MIRABO_PACK_EXE, {MIRABO_PACK_SOURCES, served.path()});
  ASSERT_TRUE(builder.waitForFinished(60000));
  ASSERT_EQ(builder.exitCode(), 0);
  ContentServerProcess server(served.path());
  ASSERT_TRUE(server.isListening());

  AssetPackManagerSettings settings;
  settings.dataDirectory = data.path();
  settings.manifestAddress = QUrl(server.url("/resource/mirabo/assets/upload/manifest.json"));
  AssetPackManager manager(settings);
  const QString entry = testing::runTask(manager.ensurePack("flashcards", [](const QString&, double, const QString&) {}));
  ASSERT_TRUE(entry.endsWith("/flashcards/index.html")) << entry.toStdString();

  auto page = push(new WindowsLessonWebViewPage(entry));
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<QWebEngineView*>(page->body()->shown()) != nullptr; }));
  auto* view = qobject_cast<QWebEngineView*>(page->body()->shown());
  QVariantList card;
  ASSERT_TRUE(waitUntil([&] { return (card = firstCard(*view)).size() == 3; }, 20s));

  QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(card[0].toInt(), card[1].toInt()));
  ASSERT_TRUE(waitUntil([&] { return !app.calls.empty(); }, 20s));
  EXPECT_EQ(app.calls.front(), (AppChannelRecorder::Call{"speakWord", "ကြောင်"}));
  EXPECT_EQ(card[2].toString(), "ကြောင်");
}

}  // namespace
}  // namespace mirabo::app
