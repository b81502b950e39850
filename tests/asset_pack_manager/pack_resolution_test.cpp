/*
 * Tests how ensure resolves a pack's dependencies before the pack itself: depth first, in listed
 * order. Resolution fails with an unknown-pack or circular-dependency message before the requested
 * pack is downloaded. Packs made ready along the way are read from the progress reports whose
 * value is 1.0.
 */
#include "pack_server_fixture.h"

#include <QFileInfo>

using mirabo::app::AssetPackException;

namespace {

// Lists pack ids in the order their ready reports (progress exactly 1.0) arrived; a pack reported
// ready more than once appears more than once.
std::vector<QString> readyOrder(const std::vector<Report>& reports) {
    std::vector<QString> order;
    for (const Report& report : reports) {
        if (report.progress == 1.0) {
            order.push_back(report.packId);
        }
    }
    return order;
}

}  // namespace

TEST_F(PackServerTest, DependenciesComeFirstDepthFirstInListedOrder) {
    publishSimplePack(QStringLiteral("A"), 1, {QStringLiteral("B"), QStringLiteral("C")});
    publishSimplePack(QStringLiteral("B"), 1, {QStringLiteral("D")});
    publishSimplePack(QStringLiteral("C"), 1, {QStringLiteral("D")});
    publishSimplePack(QStringLiteral("D"), 1);
    writeManifest();
    startServer();
    EXPECT_EQ(ensure(QStringLiteral("A")), contentFolder() + QStringLiteral("/A/index.html"));
    // D appears twice because it is reached through both B and C and reported ready each time, yet
    // it is downloaded only once.
    EXPECT_EQ(readyOrder(reports), (std::vector<QString>{"D", "B", "D", "C", "A"}));
    EXPECT_EQ(server->requestCount(packUrl(QStringLiteral("D"), 1)), 1);
}

namespace {

struct ResolutionCase {
    const char* name;
    const char* request;
    const char* message;
    std::vector<QString> installedBefore;  // packs made current before the failure
};

class ResolutionFailureTest : public PackServerTest, public testing::WithParamInterface<ResolutionCase> {};

}  // namespace

TEST_P(ResolutionFailureTest, FailsBeforeDownloadingThePack) {
    const ResolutionCase& c = GetParam();
    publishSimplePack(QStringLiteral("ok"), 1);
    publishSimplePack(QStringLiteral("self"), 1, {QStringLiteral("self")});
    publishSimplePack(QStringLiteral("A"), 1, {QStringLiteral("B")});
    publishSimplePack(QStringLiteral("B"), 1, {QStringLiteral("A")});
    // needy lists ok before absent, so ok is installed before the missing dependency is found.
    publishSimplePack(QStringLiteral("needy"), 1, {QStringLiteral("ok"), QStringLiteral("absent")});
    // A pack named ".." is published, but it must not be usable as a folder name.
    publishSimplePack(QStringLiteral(".."), 1);
    writeManifest();
    startServer();
    try {
        ensure(QString::fromLatin1(c.request));
        ADD_FAILURE() << "resolved";
    } catch (const AssetPackException& error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(readyOrder(reports), c.installedBefore);
    // The requested pack's entry file never appears in the content folder.
    EXPECT_FALSE(QFileInfo::exists(contentFolder() + u'/' + QLatin1String(c.request) + QStringLiteral("/index.html")));
}

// A cycle of two is reported with the requested pack's name, and neither A nor B is installed.
INSTANTIATE_TEST_SUITE_P(
    Failures, ResolutionFailureTest,
    testing::Values(ResolutionCase{"Unknown", "nothing", "Unknown asset pack: nothing", {}},
                    ResolutionCase{"NotAFolderName", "..", "Unknown asset pack: ..", {}},
                    ResolutionCase{"DependencyMissing", "needy", "Unknown asset pack: absent", {"ok"}},
                    ResolutionCase{"DependsOnItself", "self", "Circular asset dependency: self", {}},
                    ResolutionCase{"CycleOfTwo", "A", "Circular asset dependency: A", {}}),
    [](const auto& param) { return std::string(param.param.name); });
