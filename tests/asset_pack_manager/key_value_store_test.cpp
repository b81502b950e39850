/*
 * Tests a file-backed key/value store. Values written through its asynchronous setters must reopen
 * with their types intact, a malformed file must make the constructor throw, and a failed write
 * must leave the in-memory value unchanged. finish waits for each setter's task before the next
 * step.
 */
#include "file_ops.h"
#include "finish.h"
#include "key_value_store.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using mirabo::app::KeyValueStore;

TEST(KeyValueStoreTest, KeepsTypesAcrossReopening) {
    QTemporaryDir dir;
    // The nested folder doesn't exist yet, so the first write has to create it.
    const QString path = dir.filePath(QStringLiteral("nested/settings.json"));
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.integer(QStringLiteral("n")));
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the reopened value
        // only matches if integers keep full 64-bit precision.
        finish(store.setInteger(QStringLiteral("n"), 9007199254740993));
        finish(store.setText(QStringLiteral("t"), QStringLiteral("၁၂ and \"quotes\"")));
        // "42" is stored as text so the checks below can show it is not read back as an integer.
        finish(store.setText(QStringLiteral("digits"), QStringLiteral("42")));
    }
    const KeyValueStore reopened(path);
    EXPECT_EQ(reopened.integer(QStringLiteral("n")), 9007199254740993);
    EXPECT_EQ(reopened.text(QStringLiteral("t")), QStringLiteral("၁၂ and \"quotes\""));
    // A number stored as text stays text, and the other way round.
    EXPECT_FALSE(reopened.integer(QStringLiteral("digits")));
    EXPECT_EQ(reopened.text(QStringLiteral("digits")), QStringLiteral("42"));
    EXPECT_FALSE(reopened.text(QStringLiteral("n")));
    // Only the store itself is left in the folder: no temporary files.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("nested"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("settings.json")});
}

TEST(KeyValueStoreTest, ADamagedFileCantBeOpened) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    // One case is an object cut off before its closing brace. The other is valid JSON whose top
    // level is an array rather than an object. Both must throw from the constructor, and the same
    // path is overwritten on each pass.
    for (const QByteArray& content : {QByteArray("{\"a\": 1"), QByteArray("[1]")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_THROW(KeyValueStore{path}, mirabo::app::FileSystemError) << content.toStdString();
    }
}

TEST(KeyValueStoreTest, AFailedWriteLeavesTheValueAsItWas) {
    QTemporaryDir dir;
    // The store's folder would have to be where a file is, so no write can succeed.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    KeyValueStore store(dir.filePath(QStringLiteral("plain/settings.json")));
    EXPECT_THROW(finish(store.setInteger(QStringLiteral("v"), 2)), mirabo::app::FileSystemError);
    // The key stays absent in memory too, not only on disk.
    EXPECT_FALSE(store.integer(QStringLiteral("v")));
}
