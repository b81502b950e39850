#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/embedding.h>

#include "event_loop.h"

namespace mirabo::engine::embedding {
namespace {

using namespace std::chrono_literals;

// A data folder holding the stand-in module and an asset folder with one font.
class DataFolder {
 public:
  DataFolder() {
    QDir(dir_.path()).mkpath("app_assets/assets/fonts");
    QFile::copy(MIRABO_FRAME_MODULE_PATH, dir_.filePath("app.so"));
    QFile::copy("/usr/share/fonts/truetype/noto/NotoSansMyanmar-Regular.ttf",
                dir_.filePath("app_assets/assets/fonts/NotoSansMyanmar-Regular.ttf"));
  }
  EngineProject project() const { return projectFromDataDirectory(dir_.path().toStdString(), {"a"}); }

 private:
  QTemporaryDir dir_;
};

TEST(Embedding, TheFirstFrameWaitsForTheRootAndTheCallbackRunsOnce) {
  DataFolder data;
  Engine* engine = createEngine(data.project());
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(QFontDatabase::families().contains("Noto Sans Myanmar"));  // the asset set's fonts

  int frames = 0;
  setNextFrameCallback(engine, [&] { ++frames; });
  ViewController* controller = createViewController(640, 480, engine);
  ASSERT_NE(controller, nullptr);
  // As a host does: plug-ins register right after the view controller exists, and the
  // module, starting later, finds them.
  bool moduleSawPlugin = false;
  registrarPublish(engineRegistrar(engine, "probe"), "probe",
                   std::make_shared<std::function<void()>>([&] { moduleSawPlugin = true; }));
  ASSERT_TRUE(testing::waitUntil([&] { return moduleSawPlugin; }));
  ASSERT_NE(viewControllerView(controller), nullptr);
  auto* view = static_cast<QWidget*>(viewNativeWindow(viewControllerView(controller)));
  EXPECT_FALSE(view->isVisible());  // hidden, as the host keeps it until the first frame

  forceRedraw(controller);
  testing::pump(100ms);
  EXPECT_EQ(frames, 0);  // nothing to draw before the module installs its root

  ASSERT_TRUE(testing::waitUntil([&] { return frames == 1; }));
  EXPECT_TRUE(Binding::instance().hasApp());
  forceRedraw(controller);
  testing::pump(100ms);
  EXPECT_EQ(frames, 1);  // once, not at every frame

  destroyViewController(controller);
  EXPECT_FALSE(Binding::exists());
  testing::pump(50ms);  // work awaiting the routes hears that they ended
}

TEST(Embedding, AnEngineWithoutItsModuleOrAssetsIsNotCreated) {
  QTemporaryDir empty;
  EXPECT_EQ(createEngine(projectFromDataDirectory(empty.path().toStdString(), {})), nullptr);

  DataFolder data;
  EngineProject project = data.project();
  project.assetsPath = project.assetsPath.parent_path() / "missing";
  EXPECT_EQ(createEngine(project), nullptr);
  project = data.project();
  project.entrypoint = "no_such_entry";
  EXPECT_EQ(createEngine(project), nullptr);
}

}  // namespace
}  // namespace mirabo::engine::embedding
