#include "sha256_file.h"

#include "file_ops.h"

#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace mirabo::app {

namespace {
constexpr qint64 blockSize = 1 << 20;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
}  // namespace

namespace {
// Hashing runs on pooled worker threads that outlive it; OpenSSL's state for the thread is
// released when the digest is done rather than whenever the thread happens to end.
struct ThreadStateRelease {
    ~ThreadStateRelease() { OPENSSL_thread_stop(); }
};
}  // namespace

QString sha256OfFile(const QString& path) {
    const ThreadStateRelease release;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileSystemError(("Reading failed: " + path + ": " + file.errorString()).toStdString());
    }
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is unavailable");
    }
    std::vector<char> block(blockSize);
    for (;;) {
        const qint64 count = file.read(block.data(), blockSize);
        if (count < 0) {
            throw FileSystemError(("Reading failed: " + path + ": " + file.errorString()).toStdString());
        }
        if (count == 0) {
            break;
        }
        EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(count));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

}  // namespace mirabo::app
