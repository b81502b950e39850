/*
 * Builds one ZIP archive per pack source folder and a manifest.json that lists them. buildPacks
 * visits the source sub-folders in name order and reads each pack.json through readPackSource.
 * packContents lists the folder's files, and writeZip stores them through ZipWriter under one
 * top-level <id>/ folder. Each pack's manifest record holds its version, url, SHA-256, size,
 * id-prefixed entry and dependencies. Sorted entries and fixed time stamps and permissions make
 * the bytes depend only on the sources. Every failure throws PackBuildError through fail, and
 * ZipWriter discards an archive that was never closed.
 */
#include "pack_builder.h"

#include "file_ops.h"
#include "sha256_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <string>

namespace mirabo::tools {

namespace {

using Json = nlohmann::ordered_json;

// Every entry carries the same time stamp and permissions, so that output depends on content only.
constexpr time_t fixedTime = 315532800;  // 1980-01-01, the earliest a ZIP file can record
constexpr zip_uint32_t fileMode = 0100644;
constexpr zip_uint32_t folderMode = 0040755;

// One pack.json after checking. The id is the folder's name, not a field of the file.
struct PackSource {
    QString id;
    qint64 version = 0;
    QString entry;  // relative to the pack's folder
    Json dependencies = Json::array();
};

[[noreturn]] void fail(const QString& message) {
    throw PackBuildError(message.toStdString());
}

PackSource readPackSource(const QString& folder) {
    const QString descriptionPath = folder + QStringLiteral("/pack.json");
    QFile file(descriptionPath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(descriptionPath + QStringLiteral(": ") + file.errorString());
    }
    const QByteArray bytes = file.readAll();
    // With exceptions off, invalid JSON comes back as a discarded value that is not an object, so
    // it gets the same message as a pack.json with missing fields.
    const Json description = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    PackSource source{QFileInfo(folder).fileName(), 0, {}, Json::array()};
    if (!description.is_object() || !description.contains("version") || !description["version"].is_number_integer() ||
        !description.contains("entry") || !description["entry"].is_string()) {
        fail(descriptionPath + QStringLiteral(": needs an integer \"version\" and a text \"entry\""));
    }
    source.version = description["version"].get<qint64>();
    source.entry = QString::fromStdString(description["entry"].get<std::string>());
    if (description.contains("dependencies")) {
        // Only the type of each item is checked here. The ids are copied unchanged into the
        // manifest.
        source.dependencies = description["dependencies"];
        const bool allText = source.dependencies.is_array() &&
            std::all_of(source.dependencies.begin(), source.dependencies.end(),
                        [](const Json& item) { return item.is_string(); });
        if (!allText) {
            fail(descriptionPath + QStringLiteral(": \"dependencies\" must be a list of pack ids"));
        }
    }
    // The entry is resolved against the pack folder: "index.html" must be the file
    // folder/index.html.
    if (!QFileInfo(folder + u'/' + source.entry).isFile()) {
        fail(descriptionPath + QStringLiteral(": the entry file ") + source.entry + QStringLiteral(" is missing"));
    }
    return source;
}

// Every folder and file of the pack, relative to its folder, sorted; pack.json stays out.
QStringList packContents(const QString& folder) {
    QStringList paths;
    // Hidden entries are included and sub-folders are walked. Folders are listed too, so empty
    // folders still appear in the archive.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        // Only the top-level pack.json is left out: a nested "sub/pack.json" is packed.
        if (relative != u"pack.json") {
            // The trailing slash marks folders, which writeZip tests to choose addFolder.
            paths.append(it.fileInfo().isDir() ? relative + u'/' : relative);
        }
    }
    // QString ordering compares code units, so the order depends neither on the file system nor on
    // the locale. A folder "a/" sorts before "a/b.txt", so each folder entry comes before its
    // contents.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ZipWriter {
public:
    explicit ZipWriter(const QString& path) : path_(path) {
        int code = 0;
        // ZIP_TRUNCATE replaces an archive left by an earlier run for the same id and version.
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!archive_) {
            fail(path + QStringLiteral(": can't create the ZIP file"));
        }
    }
    // Runs when close was not reached, for example after a failed add. zip_discard frees the
    // archive without writing pending changes.
    ~ZipWriter() {
        if (archive_) {
            zip_discard(archive_);
        }
    }
    // A copy would share the handle, and both destructors would discard it.
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addFolder(const QString& name) {
        settle(zip_dir_add(archive_, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8), folderMode);
    }

    void addFile(const QString& name, const QString& file) {
        // Offset 0 and length -1 take the whole file. The file is read only when the archive is
        // closed.
        zip_source_t* source = zip_source_file(archive_, QFile::encodeName(file).constData(), 0, -1);
        if (!source) {
            fail(file + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive_)));
        }
        const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // libzip takes ownership of the source only when adding succeeds, so a failed add frees it
        // here. settle then throws for the negative index.
        if (index < 0) {
            zip_source_free(source);
        }
        settle(index, fileMode);
    }

    // archive_ is cleared only after a successful close. After a failed close the handle stays
    // open for the destructor to discard.
    void close() {
        if (zip_close(archive_) != 0) {
            fail(path_ + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive_)));
        }
        archive_ = nullptr;
    }

private:
    // Gives the entry just added the fixed time and mode. The mode goes into the upper 16 bits of
    // the external attributes, where Unix-made ZIP entries keep it. A negative index
    // short-circuits straight to fail.
    void settle(zip_int64_t index, zip_uint32_t mode) {
        if (index < 0 || zip_file_set_mtime(archive_, zip_uint64_t(index), fixedTime, 0) != 0 ||
            zip_file_set_external_attributes(archive_, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16) != 0) {
            fail(path_ + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive_)));
        }
    }

    QString path_;
    zip_t* archive_ = nullptr;
};

void writeZip(const QString& packFolder, const QString& id, const QString& zipPath) {
    ZipWriter zip(zipPath);
    // Added first, so every archive has the single root <id>/ even when the pack has only files.
    zip.addFolder(id + u'/');
    for (const QString& relative : packContents(packFolder)) {
        if (relative.endsWith(u'/')) {
            zip.addFolder(id + u'/' + relative);
        } else {
            zip.addFile(id + u'/' + relative, packFolder + u'/' + relative);
        }
    }
    zip.close();
}

void writeText(const QString& path, const std::string& text) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit replaces the target, so manifest.json is
    // never left half-written. A short write also counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        fail(path + QStringLiteral(": ") + file.errorString());
    }
}

}  // namespace

int buildPacks(const QString& sourceArgument, const QString& outputArgument) {
    // libzip reads the sources only when the archive is closed; absolute paths keep that independent of
    // anything that happens in between.
    const QString sourceFolder = QDir(sourceArgument).absolutePath();
    const QString outputFolder = QDir(outputArgument).absolutePath();
    const QDir sources(sourceFolder);
    if (!sources.exists()) {
        fail(sourceFolder + QStringLiteral(": no such folder"));
    }
    // Created before any archive is opened in it.
    app::makePath(outputFolder + QStringLiteral("/packs"));
    Json packs = Json::object();
    // Name order, together with the insertion-ordered JSON object, fixes the order of the
    // manifest's keys.
    const QStringList ids = sources.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& id : ids) {
        const QString folder = sources.filePath(id);
        // Folders without a pack.json are skipped silently and are not counted.
        if (!QFileInfo::exists(folder + QStringLiteral("/pack.json"))) {
            continue;
        }
        const PackSource source = readPackSource(folder);
        // For example id "shared_assets" at version 3 gives "packs/shared_assets-3.zip".
        const QString url = QStringLiteral("packs/%1-%2.zip").arg(id).arg(source.version);
        const QString zipPath = outputFolder + u'/' + url;
        writeZip(folder, id, zipPath);
        // The hash and size are read only after writeZip has closed the archive, so they describe
        // the finished file.
        packs[id.toStdString()] = Json{
            {"version", source.version},
            {"url", url.toStdString()},
            {"sha256", app::sha256OfFile(zipPath).toStdString()},
            {"size", QFileInfo(zipPath).size()},
            {"entry", (id + u'/' + source.entry).toStdString()},
            {"dependencies", source.dependencies},
        };
    }
    // Written only after every pack has succeeded, so a failing pack leaves the previous
    // manifest.json in place.
    writeText(outputFolder + QStringLiteral("/manifest.json"), Json{{"packs", packs}}.dump(2) + "\n");
    return int(packs.size());
}

}  // namespace mirabo::tools
