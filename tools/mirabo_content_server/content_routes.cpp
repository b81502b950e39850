/*
 * Sets up the httplib routes of a test content server. GET requests below the upload prefix read
 * files from the root, the token post writes one JSON line per request, and the update check
 * returns the configured version. Faults are keyed by exact request path and act in two places.
 * The pre-routing handler stalls and can answer with an injected status before any route runs;
 * FileBody applies the body faults while streaming. Log lines, token lines and token-file appends
 * share one mutex because httplib handles requests on several threads. The server and options are
 * captured by reference and must outlive the routes.
 */
#include "content_routes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mirabo::tools {

namespace {

constexpr auto uploadPrefix = "/resource/mirabo/assets/upload/";
constexpr auto tokenPath = "/resource/mirabo/api/save_fcm_token.php";
constexpr auto updatePath = "/resource/mirabo/api/check_update.php";
// Bytes written per provider call when no trickle piece is set.
constexpr long long pieceSize = 256 * 1024;

// Serialises standard output lines and token-file appends across handler threads.
std::mutex outputMutex;

void printLine(const std::string& line) {
    const std::lock_guard lock(outputMutex);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Sleeps in short slices so that a stopping server isn't held up.
void pause(const httplib::Server& server, std::chrono::milliseconds duration) {
    // The loop checks is_running, so a stopping server ends the pause; with 50ms slices a 120ms
    // pause sleeps three times and may overrun its end by up to one slice.
    const auto end = std::chrono::steady_clock::now() + duration;
    while (server.is_running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::min(duration, std::chrono::milliseconds(50)));
    }
}

// Chosen by file extension; anything else is sent as octet-stream.
const char* contentType(const QString& path) {
    if (path.endsWith(QStringLiteral(".json"))) {
        return "application/json";
    }
    if (path.endsWith(QStringLiteral(".zip"))) {
        return "application/zip";
    }
    // Videos are played by the remote page, which downloads anything it cannot show.
    if (path.endsWith(QStringLiteral(".webm"))) {
        return "video/webm";
    }
    return "application/octet-stream";
}

// The file under the upload folder that `relative` names, or an empty text; nothing outside
// the root is ever served.
QString fileBelow(const QString& root, const QString& relative) {
    // Any empty, "." or ".." segment refuses the path: "packs//p-1.zip", "packs/../p-1.zip" and a
    // trailing slash all fail.
    const QStringList segments = relative.split(u'/');
    const bool plain = std::none_of(segments.begin(), segments.end(), [](const QString& segment) {
        return segment.isEmpty() || segment == u"." || segment == u"..";
    });
    const QString path = root + u'/' + relative;
    // Folders fail the isFile check and are refused too.
    return plain && QFileInfo(path).isFile() ? path : QString();
}

// Streams one file, applying the body faults.
class FileBody {
public:
    // The stream is shared because httplib copies the provider lambda and its body; the copies
    // share one read position, so each call seeks first.
    FileBody(const httplib::Server& server, const QString& path, Fault fault)
        : server_(server), file_(std::make_shared<std::ifstream>(QFile::encodeName(path).toStdString(), std::ios::binary)),
          fault_(fault) {}

    // Writes the next piece from `offset`; false ends the response by closing the connection.
    bool writeFrom(size_t offset, size_t remaining, httplib::DataSink& sink) const {
        // The body stall applies only before the first piece.
        if (offset == 0 && fault_.stallBody.count() > 0) {
            pause(server_, fault_.stallBody);
        }
        const auto start = static_cast<long long>(offset);
        // Worked example with drop-after=1000 on a 100000-byte file: at offset 0 the count is
        // min(262144, 100000) = 100000, cut to 1000 - 0 = 1000. The next call starts at 1000 >=
        // 1000 and returns false, which closes the connection.
        long long count = std::min(fault_.tricklePiece.value_or(pieceSize), static_cast<long long>(remaining));
        if (fault_.dropAfter) {
            if (start >= *fault_.dropAfter) {
                return false;
            }
            count = std::min(count, *fault_.dropAfter - start);
        }
        std::vector<char> piece(static_cast<size_t>(count));
        // Offsets come from httplib, so each piece is read from where the response stands.
        file_->seekg(std::streamoff{start});
        file_->read(piece.data(), count);
        // A short read or a failed write ends the response.
        if (file_->gcount() != count || !sink.write(piece.data(), piece.size())) {
            return false;
        }
        // The pause follows every piece, but only when trickling.
        if (fault_.tricklePiece) {
            pause(server_, fault_.tricklePause);
        }
        return true;
    }

private:
    const httplib::Server& server_;
    std::shared_ptr<std::ifstream> file_;
    Fault fault_;
};

void serveFile(const httplib::Server& server, const ContentServerOptions& options, const httplib::Request& request,
               httplib::Response& response) {
    // matches[1] is the route's capture, the path after the upload prefix.
    const QString path = fileBelow(options.root, QString::fromStdString(request.matches[1].str()));
    if (path.isEmpty()) {
        response.status = 404;
        response.set_content("Not found\n", "text/plain");
        return;
    }
    // Looked up by the full request path, the same key the pre-routing handler uses.
    const auto fault = options.faults.find(request.path);
    const FileBody body(server, path, fault == options.faults.end() ? Fault{} : fault->second);
    const auto size = size_t(QFileInfo(path).size());
    // Chunked transfer sends no Content-Length, and the provider gets only an offset, so the
    // remaining count comes from `size` and done() marks the end.
    if (fault != options.faults.end() && fault->second.noLength) {
        response.set_chunked_content_provider(contentType(path), [body, size](size_t offset, httplib::DataSink& sink) {
            if (offset >= size) {
                sink.done();
                return true;
            }
            return body.writeFrom(offset, size - offset, sink);
        });
    } else {
        // httplib sends `size` as Content-Length and passes the remaining length to each call.
        response.set_content_provider(size, contentType(path),
                                      [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                          return body.writeFrom(offset, length, sink);
                                      });
    }
}

// The form fields in the order sent, as one JSON object.
nlohmann::ordered_json formFields(const std::string& body) {
    // QUrlQuery leaves "+" as it is, so it is turned into %20 first; a literal plus sent as %2B
    // still decodes to "+".
    QString text = QString::fromUtf8(body);
    text.replace(u'+', QStringLiteral("%20"));
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // A repeated key overwrites the earlier value but keeps the first key's position.
    for (const auto& [key, value] : QUrlQuery(text).queryItems(QUrl::FullyDecoded)) {
        fields[key.toStdString()] = value.toStdString();
    }
    return fields;
}

// With no tokens file the line goes to standard output behind "token "; otherwise the file is
// opened for appending on each request, under the output mutex.
void saveToken(const ContentServerOptions& options, const httplib::Request& request, httplib::Response& response) {
    const std::string line = formFields(request.body).dump();
    if (options.tokensFile.isEmpty()) {
        printLine("token " + line);
    } else {
        const std::lock_guard lock(outputMutex);
        std::ofstream(QFile::encodeName(options.tokensFile).toStdString(), std::ios::app) << line << '\n';
    }
    // Answers success whatever happened to the write.
    response.set_content(R"({"status":"success"})", "application/json");
}

}  // namespace

void addContentRoutes(httplib::Server& server, const ContentServerOptions& options) {
    // Runs for every request before route matching. Paths without a fault go on untouched; a fault
    // without a status only stalls, and then the normal route answers.
    server.set_pre_routing_handler([&server, &options](const httplib::Request& request, httplib::Response& response) {
        const auto fault = options.faults.find(request.path);
        if (fault == options.faults.end()) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        pause(server, fault->second.stall);
        if (!fault->second.status) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // The injected status is sent even for paths that match no file or route.
        response.status = *fault->second.status;
        response.set_content("Injected status\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // The capture takes everything after the prefix, which fileBelow then checks.
    server.Get(std::string(uploadPrefix) + "(.+)",
               [&server, &options](const httplib::Request& request, httplib::Response& response) {
                   serveFile(server, options, request, response);
               });
    server.Post(tokenPath, [&options](const httplib::Request& request, httplib::Response& response) {
        saveToken(options, request, response);
    });
    // The request body is ignored; the answer is always the configured version.
    server.Post(updatePath, [&options](const httplib::Request&, httplib::Response& response) {
        response.set_content(nlohmann::ordered_json{{"version", options.updateVersion}}.dump(), "application/json");
    });
    // Called once per request after its response, giving one line with the method, the path and
    // the status.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        printLine(request.method + " " + request.path + " " + std::to_string(response.status));
    });
}

}  // namespace mirabo::tools
