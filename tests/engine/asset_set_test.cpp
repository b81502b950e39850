/*
 * Checks that AssetSet::path joins a relative name below the asset folder and gives no value for
 * any other form.
 */
#include <gtest/gtest.h>

#include <mirabo/engine/asset_set.h>

namespace mirabo::engine {
namespace {

TEST(AssetSet, NamesResolveInsideTheAssetFolderOnly) {
  const AssetSet assets("/data/app_assets");
  EXPECT_EQ(assets.path("assets/card1.png"), QString("/data/app_assets/assets/card1.png"));
  EXPECT_EQ(assets.path("server_assets/source/shared_assets/main-logo.png"),
            QString("/data/app_assets/server_assets/source/shared_assets/main-logo.png"));
  // "assets/./x.png" and "assets//x.png" stay inside yet are refused, so only plain names pass.
  for (const char* escaping : {"", "/etc/passwd", "../x.png", "assets/../../x", "assets/./x.png", "assets//x.png",
                               "assets\\..\\x.png"}) {
    EXPECT_FALSE(assets.path(escaping).has_value()) << escaping;
  }
}

}  // namespace
}  // namespace mirabo::engine
