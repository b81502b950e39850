#pragma once

#include <QCoroTask>
#include <QString>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <optional>

namespace mirabo::app {

// Small persistent settings: one JSON object in one file. Every change rewrites the whole file
// atomically (a temporary file renamed over the old one), so a crash leaves either the old or
// the new store, never a torn one. Integers stay integers and texts stay texts.
class KeyValueStore {
public:
    // Reads the file; an absent file is an empty store. Throws when the file can't be read or
    // doesn't hold a JSON object.
    explicit KeyValueStore(QString filePath);

    std::optional<qint64> integer(const QString& key) const;
    std::optional<QString> text(const QString& key) const;

    // Resolve once the file on disk holds the change; on failure the value is left as it was.
    QCoro::Task<void> setInteger(const QString& key, qint64 value);
    QCoro::Task<void> setText(const QString& key, const QString& value);

private:
    QCoro::Task<void> set(const QString& key, nlohmann::ordered_json value);

    QString filePath_;
    nlohmann::ordered_json values_;
    // One writer thread: snapshots reach the disk in the order they were taken.
    QThreadPool writer_;
};

}  // namespace mirabo::app
