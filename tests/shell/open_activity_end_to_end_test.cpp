// A tile opens its activity with the real pack manager against the development content
// server on loopback: the pack is downloaded, installed and its lesson page shown.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "asset_pack_manager/asset_pack_manager.h"
#include "asset_pack_manager/sha256_file.h"
#include "content_server_process.h"
#include "lesson/windows_lesson_web_view_page.h"
#include "shell/music_controller.h"
#include "shell_fixture.h"
#include "test_zip.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using testing::waitUntil;

// Serves one pack, "songs", whose entry is songs/index.html.
void publishSongsPack(const QString& served) {
  // The test expects the server to expose this folder under /resource/mirabo/assets/upload/, so
  // the zip must sit in packs/ to match the manifest's relative url.
  ASSERT_TRUE(QDir(served).mkpath("packs"));
  const QString zip = served + "/packs/songs-3.zip";
  writeTestZip(zip, {{"songs/index.html", "<p>songs</p>"}});
  // The sha256 and size are taken from the zip just written, so they match the bytes the manager
  // downloads and checks.
  const nlohmann::ordered_json manifest{
      {"packs",
       {{"songs",
         {{"version", 3},
          {"url", "packs/songs-3.zip"},
          {"sha256", sha256OfFile(zip).toStdString()},
          {"size", QFileInfo(zip).size()},
          {"entry", "songs/index.html"},
          {"dependencies", nlohmann::ordered_json::array()}}}}}};
  // The manifest is written last because it needs the finished zip's hash and size.
  QFile file(served + "/manifest.json");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(manifest.dump()));
}

TEST(OpenActivityEndToEnd, ATileDownloadsItsPackAndOpensTheLessonThenTheMusicResumes) {
  QTemporaryDir served;
  QTemporaryDir data;
  publishSongsPack(served.path());
  ContentServerProcess server(served.path());
  ASSERT_TRUE(server.isListening());

  AssetPackManagerSettings settings = AssetPackManagerSettings::defaults();
  // Installs go into the temporary data folder, where the test later expects
  // mirabo_content/songs/index.html.
  settings.dataDirectory = data.path();
  settings.manifestAddress = QUrl(server.url("/resource/mirabo/assets/upload/manifest.json"));
  AssetPackManager manager(settings);

  engine::Binding binding{MIRABO_SOURCE_DIR};
  auto audio = std::make_shared<testing::RecordingAudioService>();
  binding.publish(plugins::kAudioPlayerService, audio);
  ShellServices services = ShellServices::standard();
  // Only ensurePack is replaced by the real manager. The lambda holds the manager by reference,
  // which stays valid because the navigator is reset at the end while the manager still exists.
  services.ensurePack = [&manager](QString packId, AssetPackManager::OnProgress onProgress) {
    return manager.ensurePack(std::move(packId), std::move(onProgress));
  };
  auto navigator = std::make_unique<engine::Navigator>();
  navigator->resize(1280, 720);
  navigator->show();
  auto* home = new MiraboHomePage(std::nullopt, services);
  navigator->setRoot(home);
  // Music must be playing before the tap so the test can see it paused for the lesson and resumed
  // after.
  ASSERT_TRUE(waitUntil([&] { return home->music().isMusicPlaying(); }));

  // tile4 is the tile that asks for the "songs" pack.
  auto* tile = home->findChild<QWidget*>("tile4");
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton);
  WindowsLessonWebViewPage* lesson = nullptr;
  // The long limit covers a real download and install under the standard services, with their real
  // timing.
  ASSERT_TRUE(waitUntil(
      [&] { return (lesson = qobject_cast<WindowsLessonWebViewPage*>(navigator->topWidget())) != nullptr; }, 20s));
  EXPECT_EQ(QFileInfo(lesson->filePath()).canonicalFilePath(),
            QFileInfo(data.path() + "/mirabo_content/songs/index.html").canonicalFilePath());
  EXPECT_TRUE(QFileInfo(lesson->filePath()).isFile());
  EXPECT_FALSE(home->music().isMusicPlaying());
  // Exactly one request for the zip shows the pack was fetched once.
  EXPECT_EQ(server.requestCount("/resource/mirabo/assets/upload/packs/songs-3.zip"), 1);

  navigator->pop();
  ASSERT_TRUE(waitUntil([&] { return !home->isOpeningAsset() && home->music().isMusicPlaying(); }));
  // The pages go before the manager and the temporary folders, which are destroyed in reverse
  // order afterwards. The pump lets any work still waiting finish.
  navigator.reset();
  testing::pump(20ms);
}

}  // namespace
}  // namespace mirabo::app
