#pragma once

#include "asset_pack_manager.h"
#include "content_server_process.h"
#include "finish.h"
#include "test_zip.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <vector>

// One progress report as a caller sees it.
struct Report {
    QString packId;
    double progress;
    QString message;
};

// A content server on loopback serving packs that the test publishes, and a data folder for
// managers that stand for successive runs of the program.
class PackServerTest : public testing::Test {
protected:
    static constexpr auto manifestPath = "/resource/mirabo/assets/upload/manifest.json";

    // Writes the pack's ZIP file into the served folder and lists it in the manifest (replacing
    // an earlier listing); `changes` are merged into its manifest object.
    void publishPack(const QString& id, qint64 version, const std::vector<TestZipEntry>& entries,
                     const QStringList& dependencies = {}, const nlohmann::ordered_json& changes = {});
    // Publishes a pack whose ZIP file holds "<id>/index.html" with `content`.
    void publishSimplePack(const QString& id, qint64 version, const QStringList& dependencies = {},
                           const QByteArray& content = "<p>lesson</p>");
    // Writes manifest.json: the published packs, or `document` when given.
    void writeManifest(const QByteArray& document = {});
    void startServer(const QStringList& faults = {});

    // A manager as the program would make it at start-up; time limits short for stall tests.
    mirabo::app::AssetPackManager& newRun(std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

    QString ensure(const QString& packId);  // records the reports in `reports`
    QString contentFolder() const { return data.path() + QStringLiteral("/mirabo_content"); }
    QString packUrl(const QString& id, qint64 version) const;
    std::optional<qint64> versionRecord(const QString& id) const;
    std::optional<QString> cachedManifest() const;
    void expectNoWorkFilesOf(const QString& id, qint64 version) const;

    QTemporaryDir served;
    QTemporaryDir data;
    nlohmann::ordered_json packs = nlohmann::ordered_json::object();
    std::unique_ptr<ContentServerProcess> server;
    std::unique_ptr<mirabo::app::AssetPackManager> manager;
    std::vector<Report> reports;
};
