// Downloading, verifying, unpacking and swapping in one pack.
#include "asset_pack_manager.h"

#include "file_ops.h"
#include "format_bytes.h"
#include "http_wait.h"
#include "sha256_file.h"
#include "worker.h"
#include "zip_unpack.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>

#include <algorithm>
#include <exception>

namespace mirabo::app {

namespace {

// Never more than this much of a pack waits in memory between the socket and the disk.
constexpr qint64 replyBufferSize = 1 << 20;

// Moves the staged pack to the live folder. A live folder is first moved aside, and moved
// back when the staged pack can't take its place.
void swapIn(const QString& stagedPack, const QString& liveFolder, const QString& backupFolder) {
    // A backup left by an interrupted earlier swap is cleared first, so that the rename below has
    // a free target.
    removeTreeIfPresent(backupFolder);
    if (QFileInfo::exists(liveFolder)) {
        renamePath(liveFolder, backupFolder);
    }
    try {
        renamePath(stagedPack, liveFolder);
    } catch (...) {
        // The backup is moved back only while the live path is still free, so a rename that partly
        // happened is never overwritten; the original error is then rethrown.
        if (QFileInfo::exists(backupFolder) && !QFileInfo::exists(liveFolder)) {
            renamePath(backupFolder, liveFolder);
        }
        throw;
    }
    removeTreeIfPresent(backupFolder);
}

void writePiece(QFile& file, const QByteArray& piece) {
    // QFile::write can write fewer bytes than asked, and any shortfall is treated as a failure.
    if (file.write(piece) != piece.size()) {
        throw FileSystemError(("Writing failed: " + file.fileName() + ": " + file.errorString()).toStdString());
    }
}

}  // namespace

QCoro::Task<void> AssetPackManager::download(const QString& packId, const AssetPack& pack, const QUrl& url,
                                             const QString& downloadFile, const OnProgress& onProgress) {
    // The handle aborts a transfer that is still running when this task ends early through an
    // exception or destruction.
    ReplyHandle reply(client_.get(QNetworkRequest(url)));
    QNetworkReply* const raw = reply.get();
    // Qt keeps at most about 1 MiB unread, so the loop below gets the body in bounded pieces.
    raw->setReadBufferSize(replyBufferSize);
    const auto headArrived = [raw] { return hasHead(*raw); };
    if (!co_await waitForReply(raw, settings_.responseHeadLimit, headArrived)) {
        throw HttpError((url.toString() + QStringLiteral(": no response in time")).toStdString());
    }
    const int status = httpStatus(*raw);
    // Status 0 means no HTTP head arrived. A transfer error then becomes an HttpError. Without an
    // error, the refusal below applies.
    if (status == 0) {
        throwIfFailed(*raw);
    }
    if (status < 200 || status > 299) {
        throw AssetPackException(QString::fromUtf8(asset_pack_texts::downloadRefused));
    }
    const QVariant contentLength = raw->header(QNetworkRequest::ContentLengthHeader);
    // Content-Length is preferred, and the manifest's size is the fallback. A total of 0 keeps the
    // fraction at 0.
    const qint64 total = contentLength.isValid() ? contentLength.toLongLong() : pack.size;

    QFile file(downloadFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw FileSystemError(("Writing failed: " + downloadFile + ": " + file.errorString()).toStdString());
    }
    const auto pieceArrived = [raw] { return raw->bytesAvailable() > 0 || raw->isFinished(); };
    qint64 received = 0;
    for (;;) {
        if (raw->bytesAvailable() > 0) {
            const QByteArray piece = raw->readAll();
            writePiece(file, piece);
            received += piece.size();
            // Progress is capped at 0.95 so that the later steps (0.96 verifying, 0.98 preparing,
            // 1.0 ready) keep rising; 5 MiB of 10 MiB gives 0.5.
            const double fraction = total > 0 ? std::clamp(double(received) / double(total), 0.0, 0.95) : 0.0;
            onProgress(packId, fraction,
                       QString::fromUtf8(asset_pack_texts::downloading) + u'\n' + formatBytes(received) +
                           QStringLiteral(" / ") + formatBytes(total));
            // Data is drained before the end is checked, so bytes that arrived together with the
            // finish are still written.
            continue;
        }
        if (raw->isFinished()) {
            break;
        }
        // Each wait starts the piece limit afresh, so only silence between pieces ends the
        // download, not its total length.
        if (!co_await waitForReply(raw, settings_.bodyPieceLimit, pieceArrived)) {
            throw HttpError((url.toString() + QStringLiteral(": the download stalled")).toStdString());
        }
    }
    // A reply can end with an error after partial data, so this check comes before the file is
    // flushed and trusted.
    throwIfFailed(*raw);
    if (!file.flush()) {
        throw FileSystemError(("Writing failed: " + downloadFile + ": " + file.errorString()).toStdString());
    }
    file.close();
}

QCoro::Task<void> AssetPackManager::downloadAndInstall(const QString& packId, const AssetPack& pack,
                                                       const QUrl& sourceAddress, const OnProgress& onProgress) {
    const QString contentFolder = co_await contentDirectory();
    const QString workFolder = contentFolder + QStringLiteral("/.downloads");
    // Work names carry the version: pack "a" at version 3 uses .downloads/a-3.zip.part and
    // .downloads/a-3-staging.
    const QString workName = workFolder + u'/' + packId + u'-' + QString::number(pack.version);
    const QString downloadFile = workName + QStringLiteral(".zip.part");
    const QString stagingFolder = workName + QStringLiteral("-staging");
    const QString liveFolder = contentFolder + u'/' + packId;
    const QString backupFolder = workFolder + u'/' + packId + QStringLiteral("-old");

    // Leftovers of an earlier attempt at the same version are removed, so the download and the
    // unpack start from nothing.
    const auto prepare = [=] {
        makePath(workFolder);
        removeFileIfPresent(downloadFile);
        removeTreeIfPresent(stagingFolder);
        makePath(stagingFolder);
    };
    const auto digestOfDownload = [=] { return sha256OfFile(downloadFile); };
    const auto unpack = [=] { unpackZip(downloadFile, stagingFolder); };
    // The archive must unpack into a top folder named after the pack id, and that folder is what
    // replaces the live one.
    const QString stagedPack = stagingFolder + u'/' + packId;
    const auto swap = [=] { swapIn(stagedPack, liveFolder, backupFolder); };
    const auto cleanUp = [=] {
        removeFileIfPresent(downloadFile);
        removeTreeIfPresent(stagingFolder);
    };

    co_await onWorker(prepare);

    std::exception_ptr failure;
    try {
        co_await download(packId, pack, sourceAddress.resolved(QUrl(pack.url)), downloadFile, onProgress);

        onProgress(packId, 0.96, QString::fromUtf8(asset_pack_texts::verifying));
        const QString digest = co_await onWorker(digestOfDownload);
        // The manifest digest is lowercased before the comparison. A mismatch is a user-facing
        // failure and leaves the live pack untouched.
        if (digest != pack.sha256.toLower()) {
            throw AssetPackException(QString::fromUtf8(asset_pack_texts::digestMismatch));
        }

        onProgress(packId, 0.98, QString::fromUtf8(asset_pack_texts::preparing));
        co_await onWorker(unpack);
        // The entry path is relative to the content folder, as ensurePack shows. Checking it under
        // staging proves the unpacked tree is usable before anything live changes.
        if (!QFileInfo(stagedPack).isDir() || !QFileInfo(stagingFolder + u'/' + pack.entry).isFile()) {
            throw AssetPackException(QString::fromUtf8(asset_pack_texts::packUnreadable));
        }

        co_await onWorker(swap);
        // The version is recorded only after the swap. An interruption between the two leaves a
        // stale record, so isCurrent fails and the pack is installed again.
        co_await store().setInteger(versionRecordKey(packId), pack.version);
        onProgress(packId, 1.0, QString::fromUtf8(asset_pack_texts::ready));
    } catch (...) {
        failure = std::current_exception();
    }

    // Work files go whether the installation succeeded or not; the first failure is the one reported.
    try {
        co_await onWorker(cleanUp);
    } catch (...) {
        if (!failure) {
            throw;
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace mirabo::app
