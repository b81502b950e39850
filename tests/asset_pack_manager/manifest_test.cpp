/*
 * Tests parsing of manifest JSON into an AssetPackManifest, and the byte-count formatter. fromJson
 * either accepts a whole document or throws ManifestFormatError with a fixed message. The
 * parameterised cases vary one field of a single otherwise valid pack. The remaining tests check
 * document order, numeric truncation, defaults and errors in the document's shape.
 */
#include "asset_pack_manifest.h"
#include "format_bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using mirabo::app::AssetPackManifest;
using mirabo::app::ManifestFormatError;
using Json = nlohmann::ordered_json;

namespace {

const QUrl source(QStringLiteral("https://content.example/resource/mirabo/assets/upload/manifest.json"));

// Builds a one-pack document from a valid base pack, with key set to value, or removed when value
// is discarded; the base has no size and no dependencies.
Json packWith(const char* key, const Json& value) {
    Json pack = Json::parse(R"({"version": 1, "url": "p.zip", "sha256": "ab", "entry": "p/index.html"})");
    if (value.is_discarded()) {
        pack.erase(key);
    } else {
        pack[key] = value;
    }
    return Json{{"packs", Json{{"p", pack}}}};
}

struct PackFieldCase {
    const char* name;
    const char* key;
    Json value;  // discarded: the key is absent
    std::optional<std::string> error;  // the rejection's message, if any
};

class PackFieldTest : public testing::TestWithParam<PackFieldCase> {};

}  // namespace

// Each document must either fail with exactly the case's message or be accepted whole.
TEST_P(PackFieldTest, AcceptsOrRejectsTheWholeDocument) {
    const PackFieldCase& c = GetParam();
    const Json document = packWith(c.key, c.value);
    if (c.error) {
        try {
            AssetPackManifest::fromJson(document, source);
            // Reached only if fromJson returned, which fails the case.
            FAIL() << "accepted " << document.dump();
        } catch (const ManifestFormatError& error) {
            EXPECT_EQ(error.what(), *c.error);
        }
    } else {
        EXPECT_NO_THROW(AssetPackManifest::fromJson(document, source));
    }
}

// For the required fields, absent, null and text values all get the same type message. 1e300 is a
// number, but it is outside the 64-bit range and gets its own message. size may be null,
// dependencies may be an object, and unknown keys such as colour are ignored.
INSTANTIATE_TEST_SUITE_P(
    Fields, PackFieldTest,
    testing::Values(
        PackFieldCase{"VersionText", "version", "3", "Pack field \"version\" must be a number."},
        PackFieldCase{"VersionNull", "version", nullptr, "Pack field \"version\" must be a number."},
        PackFieldCase{"VersionAbsent", "version", Json(Json::value_t::discarded),
                      "Pack field \"version\" must be a number."},
        PackFieldCase{"VersionHuge", "version", 1e300, "Pack field \"version\" must be a number in the 64-bit range."},
        PackFieldCase{"UrlNumber", "url", 5, "Pack field \"url\" must be a string."},
        PackFieldCase{"Sha256Absent", "sha256", Json(Json::value_t::discarded),
                      "Pack field \"sha256\" must be a string."},
        PackFieldCase{"EntryNull", "entry", nullptr, "Pack field \"entry\" must be a string."},
        PackFieldCase{"SizeText", "size", "12", "Pack field \"size\" must be a number or null."},
        PackFieldCase{"SizeNull", "size", nullptr, std::nullopt},
        PackFieldCase{"DependenciesObject", "dependencies", Json::object(), std::nullopt},
        PackFieldCase{"ExtraKey", "colour", "blue", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ManifestTest, ReadsPacksInDocumentOrderWithTruncatedNumbersAndDefaults) {
    // The top level may carry keys other than packs, such as generated.
    const Json document = Json::parse(R"({
        "generated": "today",
        "packs": {
            "zebra": {"version": 2.9, "url": "z.zip", "sha256": "AB", "entry": "zebra/i.html", "size": 10.7,
                      "dependencies": ["apple", 7, 2.5]},
            "apple": {"version": 3.0, "url": "https://x/a.zip", "sha256": "cd", "entry": "apple/i.html",
                      "dependencies": "apple"},
            "mango": {"version": -1.5, "url": "m.zip", "sha256": "ef", "entry": "mango/i.html", "dependencies": null}
        }})");
    const AssetPackManifest manifest = AssetPackManifest::fromJson(document, source);
    EXPECT_EQ(manifest.sourceAddress, source);
    ASSERT_EQ(manifest.packs.size(), 3u);
    // Packs keep the document's order rather than sorted order.
    EXPECT_EQ(manifest.packs[0].first, u"zebra");
    EXPECT_EQ(manifest.packs[1].first, u"apple");
    EXPECT_EQ(manifest.packs[2].first, u"mango");
    const auto& zebra = manifest.packs[0].second;
    // 2.9 is truncated to 2, not rounded to 3.
    EXPECT_EQ(zebra.version, 2);
    // 10.7 becomes 10 the same way.
    EXPECT_EQ(zebra.size, 10);
    EXPECT_EQ(zebra.sha256, u"AB");
    // Numbers inside the array are kept as text: 7 and 2.5 become "7" and "2.5".
    EXPECT_EQ(zebra.dependencies, (QStringList{"apple", "7", "2.5"}));
    EXPECT_EQ(manifest.find(QStringLiteral("apple"))->version, 3);
    // apple gives no size, which reads as 0.
    EXPECT_EQ(manifest.find(QStringLiteral("apple"))->size, 0);
    // A dependencies value that is a string reads as no dependencies, as null does for mango.
    EXPECT_TRUE(manifest.find(QStringLiteral("apple"))->dependencies.isEmpty());
    // -1.5 becomes -1, so truncation goes toward zero.
    EXPECT_EQ(manifest.find(QStringLiteral("mango"))->version, -1);
    EXPECT_TRUE(manifest.find(QStringLiteral("mango"))->dependencies.isEmpty());
    // An unknown id gives a null pointer rather than throwing.
    EXPECT_EQ(manifest.find(QStringLiteral("kiwi")), nullptr);
}

TEST(ManifestTest, RejectsDocumentsOfTheWrongShape) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "Manifest must be a JSON object."},
        {"\"packs\"", "Manifest must be a JSON object."},
        {"{}", "Manifest packs are missing."},
        {R"({"packs": null})", "Manifest packs are missing."},
        {R"({"packs": []})", "Manifest packs are missing."},
        {R"({"packs": {"a": [1]}})", "Pack must be a JSON object."},
        {R"({"packs": {"ok": {"version": 1, "url": "u", "sha256": "s", "entry": "e"}, "bad": 3}})",
         "Pack must be a JSON object."},
    };
    // A top level that isn't an object fails, as does a missing, null or array packs value, and so
    // does any pack that isn't an object. The last case shows that one bad pack rejects a document
    // whose other pack is valid.
    for (const auto& [text, message] : cases) {
        try {
            AssetPackManifest::fromJson(Json::parse(text), source);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ManifestFormatError& error) {
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

// Counts below 1048576 (1024 × 1024) bytes show as KB with one decimal, larger ones as MB, and
// zero or less as "?". For example, 1000000 / 1024 = 976.5625 shows as 976.6 KB. 1048575 stays at
// 1024.0 KB because it is still below the MB threshold, and 1 byte rounds down to 0.0 KB.
TEST(FormatBytesTest, ShowsKilobytesBelowOneMebibyteAndMegabytesFromThere) {
    const std::pair<qint64, const char*> cases[] = {
        {-5, "?"}, {0, "?"}, {1, "0.0 KB"}, {512, "0.5 KB"}, {524288, "512.0 KB"}, {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"}, {3145728, "3.0 MB"}, {1000000, "976.6 KB"}, {268435456, "256.0 MB"},
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(mirabo::app::formatBytes(count), QString::fromLatin1(text)) << count;
    }
}
