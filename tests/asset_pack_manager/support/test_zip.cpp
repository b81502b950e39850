/*
 * Writes a ZIP file with libzip, replacing any file already at the path, with one archive entry
 * for each file, folder or link given.
 */
#include "test_zip.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

void writeTestZip(const QString& path, const std::vector<TestZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "can't create " << path.toStdString();
    for (const TestZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        if (entry.kind == TestZipEntry::Kind::folder) {
            ASSERT_GE(zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // libzip reads the buffer when the archive is closed and then frees it.
        void* data = malloc(size_t(entry.content.size()) + 1);
        // The allocation above is one byte larger than the content, so an empty entry still asks
        // for a nonzero size.
        memcpy(data, entry.content.constData(), size_t(entry.content.size()));
        zip_source_t* source = zip_source_buffer(archive, data, zip_uint64_t(entry.content.size()), 1);
        // With overwrite, a later entry of the same name replaces the earlier one in the archive.
        const zip_int64_t index =
            zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << zip_strerror(archive);
        if (entry.kind == TestZipEntry::Kind::symlink) {
            // The file-type bits mark a symbolic link, and the mode goes in the upper 16 bits of
            // the external attributes.
            const zip_uint32_t linkMode = 0120777;
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, linkMode << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}
