/*
 * Keeps one JSON object in memory, loaded from a single file, and saves it by rewriting the whole
 * file on a one-thread pool after each change. Reads come only from the in-memory object. set
 * changes that object first, takes a dump of it, and then waits for the write on writer_, so a
 * read made during the wait already sees the new value. When the write fails, set puts back the
 * key's earlier value and rethrows, unless a later set has already replaced that value.
 */
#include "key_value_store.h"

#include "file_ops.h"
#include "worker.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string>
#include <utility>

namespace mirabo::app {

namespace {

using Json = nlohmann::ordered_json;

// The message reads as operation, path and reason, for example "Reading /x/store.json: not a JSON
// object", and it always throws FileSystemError.
[[noreturn]] void fail(const char* operation, const QString& path, const QString& reason) {
    throw FileSystemError(QStringLiteral("%1 %2: %3").arg(QLatin1String(operation), path, reason).toStdString());
}

Json readStore(const QString& filePath) {
    QFile file(filePath);
    if (!file.exists()) {
        return Json::object();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail("Reading", filePath, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    // With exceptions off, malformed text parses to a discarded value that is_object rejects, so
    // broken JSON and non-object JSON end in the same error.
    Json values = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!values.is_object()) {
        fail("Reading", filePath, QStringLiteral("not a JSON object"));
    }
    return values;
}

void writeStore(const QString& filePath, const std::string& text) {
    // The folder is created first because QSaveFile writes a temporary file beside the target, and
    // only commit puts it in place.
    makePath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    // A short write counts as failure and commit is never reached; QSaveFile then discards its
    // temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        fail("Writing", filePath, file.errorString());
    }
}

}  // namespace

KeyValueStore::KeyValueStore(QString filePath) : filePath_(std::move(filePath)), values_(readStore(filePath_)) {
    writer_.setMaxThreadCount(1);
}

std::optional<qint64> KeyValueStore::integer(const QString& key) const {
    const auto found = values_.find(key.toStdString());
    // A key that holds another JSON type reads as absent, so asking for a text key as an integer
    // gives nullopt.
    if (found == values_.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<qint64>();
}

std::optional<QString> KeyValueStore::text(const QString& key) const {
    const auto found = values_.find(key.toStdString());
    if (found == values_.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

QCoro::Task<void> KeyValueStore::setInteger(const QString& key, qint64 value) {
    return set(key, Json(value));
}

QCoro::Task<void> KeyValueStore::setText(const QString& key, const QString& value) {
    return set(key, Json(value.toStdString()));
}

QCoro::Task<void> KeyValueStore::set(const QString& key, Json value) {
    const std::string name = key.toStdString();
    const auto found = values_.find(name);
    // A copy is kept rather than the iterator, because the assignment below and any sets made
    // during the wait can invalidate it.
    const std::optional<Json> previous = found == values_.end() ? std::nullopt : std::optional<Json>(*found);
    values_[name] = value;
    // The dump is taken now, so this write carries this change and every earlier one even if more
    // sets run before the worker does.
    const auto write = [path = filePath_, text = values_.dump()] { writeStore(path, text); };
    try {
        co_await onWorker(write, &writer_);
    } catch (...) {
        // Undo only our own change: a later change of the same key stays.
        if (values_[name] == value) {
            previous ? void(values_[name] = *previous) : void(values_.erase(name));
        }
        throw;
    }
}

}  // namespace mirabo::app
