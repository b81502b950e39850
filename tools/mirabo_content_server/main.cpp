// mirabo-content-server: the development content server, on loopback only.
#include "content_routes.h"
#include "faults.h"

#include "product_names.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// The server binds only this loopback address, and the messages below print it.
constexpr auto host = "127.0.0.1";

// Prints the message to stderr and ends the process at once with status 64.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "mirabo-content-server: %s (see --help)\n", message.c_str());
    std::exit(64);
}

// toInt fails on empty text or a value outside int range. Negatives are rejected, but 0 is
// accepted, which --port uses.
int wholeNumber(const QString& text, const char* option) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0) {
        usageError(std::string("--") + option + " needs a whole number");
    }
    return value;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    mirabo::tools::useProductNames();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves an output folder of mirabo-pack on http://127.0.0.1:PORT at the content server's paths:\n"
        "  GET  /resource/mirabo/assets/upload/<file>    files of ROOT (manifest.json, packs/...)\n"
        "  POST /resource/mirabo/api/save_fcm_token.php  appends the form fields as one JSON line\n"
        "  POST /resource/mirabo/api/check_update.php    answers {\"version\": N}\n"
        "Prints \"listening on http://127.0.0.1:PORT\" when ready, then one line per request."));
    parser.addHelpOption();
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Output folder of mirabo-pack to serve."),
                                  QStringLiteral("ROOT"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one (default 8787)."),
                                  QStringLiteral("PORT"), QStringLiteral("8787"));
    const QCommandLineOption updateVersion(QStringLiteral("update-version"),
                                           QStringLiteral("Version code the update check answers (default 1)."),
                                           QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption tokens(QStringLiteral("tokens"),
                                    QStringLiteral("File that token registrations are appended to "
                                                   "(default: standard output, as \"token {...}\")."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption fault(QStringLiteral("fault"), QString::fromLatin1(mirabo::tools::faultHelp),
                                   QStringLiteral("PATH:SWITCHES"));
    parser.addOptions({root, port, updateVersion, tokens, fault});
    parser.process(app);

    mirabo::tools::ContentServerOptions options;
    options.root = parser.value(root);
    // Checked before anything is served, so a wrong ROOT ends the program at start-up with status
    // 64.
    if (options.root.isEmpty() || !QFileInfo(options.root).isDir()) {
        usageError("--root must name a folder");
    }
    options.updateVersion = wholeNumber(parser.value(updateVersion), "update-version");
    options.tokensFile = parser.value(tokens);
    try {
        // parser.values returns every repetition of --fault in the order given.
        for (const QString& text : parser.values(fault)) {
            options.faults.insert(mirabo::tools::parseFault(text));
        }
    } catch (const mirabo::tools::FaultSyntaxError& error) {
        // The what() text already begins with "--fault TEXT", so the usage line names the bad
        // option.
        usageError(error.what());
    }

    // All routes are registered before binding, so the first request can already be answered.
    httplib::Server server;
    mirabo::tools::addContentRoutes(server, options);
    const int requestedPort = wholeNumber(parser.value(port), "port");
    // With port 0, bind_to_any_port returns the port it chose, or -1 on failure. A fixed port is
    // mapped from bind_to_port's bool result to the port or -1.
    const int boundPort = requestedPort == 0 ? server.bind_to_any_port(host)
                                             : (server.bind_to_port(host, requestedPort) ? requestedPort : -1);
    // Any value of 0 or below means binding failed, including the -1 from either branch.
    if (boundPort <= 0) {
        std::fprintf(stderr, "mirabo-content-server: can't listen on %s:%d\n", host, requestedPort);
        return 1;
    }
    std::printf("mirabo-content-server listening on http://%s:%d\n", host, boundPort);
    // When stdout is a pipe it is fully buffered, so without the flush a waiting reader would not
    // see the ready line before listen_after_bind blocks.
    std::fflush(stdout);
    // Blocks serving requests until the server stops, and returns false if listening fails.
    return server.listen_after_bind() ? 0 : 1;
}
