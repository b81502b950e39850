/*
 * Extracts a ZIP archive one entry at a time with libzip, writing regular files and Unix symbolic
 * links under a cleaned root folder. unpackZip works out each entry's cleaned target and skips it
 * when it is a folder entry, falls outside root, or passes through a link already on disk.
 * Otherwise the entry's Unix type bits send it to writeLink or writeFile. Both read content
 * through readEntry, which streams blocks into a callback. Entries go in archive order, so a link
 * written for an earlier entry can cause later entries to be skipped. A failure throws and leaves
 * the entries already written in place.
 */
#include "zip_unpack.h"

#include "file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace mirabo::app {

namespace {

// File-type bits of a Unix mode, as Unix systems record them in an entry's external attributes.
constexpr zip_uint32_t unixTypeMask = 0170000;
constexpr zip_uint32_t unixSymlink = 0120000;
// Each read takes 64 KiB, and the buffer is allocated once per entry.
constexpr qint64 blockSize = 1 << 16;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// zip_strerror reports the archive's last error, so this must run straight after the libzip call
// that failed.
[[noreturn]] void failEntry(zip_t* archive, const QString& name) {
    throw ZipError(("Reading ZIP entry " + name + " failed: ").toStdString() + zip_strerror(archive));
}

Archive openArchive(const QString& zipPath) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t error;
        // zip_open gives back only an error code; wrapping it in a zip_error_t turns it into a
        // message, and zip_error_fini releases that wrapper.
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError(("Opening ZIP file " + zipPath + " failed: ").toStdString() + reason);
    }
    // zip_discard closes the archive without writing anything back, which suits a read-only open.
    return Archive(archive, &zip_discard);
}

bool isInside(const QString& path, const QString& folder) {
    // The added slash keeps root itself and similarly named siblings out: with root /a/b, the
    // paths /a/b and /a/bc are not inside, but /a/b/c is.
    return path.startsWith(folder + u'/');
}

bool isSymlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // Unix tools store the file mode in the upper 16 bits of the external attributes. Entries made
    // on other systems, or whose attributes can't be read, count as regular files.
    return zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) == 0 &&
           opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & unixTypeMask) == unixSymlink;
}

// True when some folder between `root` and `target` is a symbolic link: writing there would
// follow it, and a link's own target is checked only against where the link lies by name.
bool leadsThroughLink(const QString& root, const QString& target) {
    // Walks up one parent at a time and stops at root, which is not tested itself: for root /r and
    // target /r/a/b/f it checks /r/a/b and then /r/a.
    QString folder = QFileInfo(target).path();
    while (isInside(folder, root)) {
        // This asks the disk, so links created by earlier entries are caught.
        if (QFileInfo(folder).isSymLink()) {
            return true;
        }
        folder = QFileInfo(folder).path();
    }
    return false;
}

// Reads the entry's content in blocks, handing each to `sink`.
template <typename Sink>
void readEntry(zip_t* archive, zip_uint64_t index, const QString& name, Sink sink) {
    EntryFile file(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!file) {
        failEntry(archive, name);
    }
    std::vector<char> block(blockSize);
    for (;;) {
        // A count of zero marks the end of the entry, and a negative count is a read error.
        const zip_int64_t count = zip_fread(file.get(), block.data(), zip_uint64_t(blockSize));
        if (count < 0) {
            failEntry(archive, name);
        }
        if (count == 0) {
            return;
        }
        sink(block.data(), count);
    }
}

void writeFile(zip_t* archive, zip_uint64_t index, const QString& name, const QString& target) {
    // Folders are made here, on demand, because folder entries in the archive are skipped.
    makePath(QFileInfo(target).path());
    removeFileIfPresent(target);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        throw FileSystemError(("Writing failed: " + target + ": " + out.errorString()).toStdString());
    }
    readEntry(archive, index, name, [&](const char* data, qint64 count) {
        if (out.write(data, count) != count) {
            throw FileSystemError(("Writing failed: " + target + ": " + out.errorString()).toStdString());
        }
    });
}

void writeLink(zip_t* archive, zip_uint64_t index, const QString& name, const QString& target,
               const QString& root) {
    QByteArray linkTarget;
    // The entry's content is the link's target path, so it is gathered whole before it is checked.
    readEntry(archive, index, name, [&](const char* data, qint64 count) { linkTarget.append(data, count); });
    const QString destination = QString::fromUtf8(linkTarget);
    const QString linkFolder = QFileInfo(target).path();
    // Empty and absolute targets are skipped without an error, as are targets that leave root once
    // resolved against the link's folder. With root /r, a link /r/a/l pointing to ../../x resolves
    // to /x and is dropped; one pointing to ../b resolves to /r/b and is kept.
    if (destination.isEmpty() || QDir::isAbsolutePath(destination) ||
        !isInside(QDir::cleanPath(linkFolder + u'/' + destination), root)) {
        return;
    }
    makePath(linkFolder);
    removeFileIfPresent(target);
    std::error_code error;
    // The error_code overload reports failure without throwing, so the message below can name the
    // target.
    std::filesystem::create_symlink(std::filesystem::path(destination.toStdU16String()),
                                    std::filesystem::path(target.toStdU16String()), error);
    if (error) {
        throw FileSystemError(("Creating link failed: " + target + ": ").toStdString() + error.message());
    }
}

}  // namespace

void unpackZip(const QString& zipPath, const QString& targetFolder) {
    const Archive archive = openArchive(zipPath);
    const QString root = QDir::cleanPath(targetFolder);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const char* rawName = zip_get_name(archive.get(), index, 0);
        if (!rawName) {
            failEntry(archive.get(), QString::number(index));
        }
        const QString name = QString::fromUtf8(rawName);
        // cleanPath folds "." and "..", so a name such as ../x turns into a path beside root and
        // then fails isInside.
        const QString target = QDir::cleanPath(root + u'/' + name);
        // A name ending in "/" marks a folder entry.
        if (name.endsWith(u'/') || !isInside(target, root) || leadsThroughLink(root, target)) {
            continue;
        }
        if (isSymlink(archive.get(), index)) {
            writeLink(archive.get(), index, name, target, root);
        } else {
            writeFile(archive.get(), index, name, target);
        }
    }
}

}  // namespace mirabo::app
