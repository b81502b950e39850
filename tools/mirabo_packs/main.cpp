// mirabo-packs: installs and checks content packs without the application, for example to make
// a classroom PC ready for offline use.
#include "asset_pack_manager.h"

#include "product_names.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>
#include <QMetaObject>

#include <cstdio>
#include <exception>

namespace {

using mirabo::app::AssetPackException;
using mirabo::app::AssetPackManager;

// The value 64 is returned for invalid command lines, and the other values match the exit statuses
// listed in --help.
enum ExitCode { success = 0, otherFailure = 1, packFailure = 2, usage = 64 };

// Flushes after every line, so a program reading the pipe sees each progress report as it happens.
void printLine(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Newlines in the message are escaped so each report stays one tab-separated line. Progress is
// printed with two decimals, e.g. 0.5 as "0.50".
void printProgress(const QString& packId, double progress, const QString& message) {
    QString oneLine = message;
    oneLine.replace(u'\n', QStringLiteral("\\n"));
    printLine(packId + u'\t' + QString::number(progress, 'f', 2) + u'\t' + oneLine);
}

// packIds is taken by value because --all appends the manifest's ids to it. main admits --all only
// with no ids given.
QCoro::Task<void> ensure(AssetPackManager& manager, QStringList packIds, bool all) {
    if (all) {
        const auto manifest = co_await manager.loadManifest();
        for (const auto& idAndPack : manifest.packs) {
            packIds.append(idAndPack.first);
        }
    }
    QStringList entries;
    for (const QString& packId : packIds) {
        // Packs are ensured one at a time. An exception from ensurePack leaves the loop and goes
        // on to run's handlers.
        entries.append(co_await manager.ensurePack(packId, printProgress));
    }
    // Entry lines are printed only after every pack is current, so output with entry lines means
    // every pack succeeded.
    for (const QString& entry : entries) {
        printLine(QStringLiteral("entry\t") + entry);
    }
}

QCoro::Task<void> status(AssetPackManager& manager) {
    const auto manifest = co_await manager.loadManifest();
    printLine(QStringLiteral("pack\tinstalled\tmanifest\tstate"));
    for (const auto& [packId, pack] : manifest.packs) {
        // Each pack's state is awaited in turn, so the rows come out in the manifest's iteration
        // order.
        const auto state = co_await manager.packState(packId, pack);
        printLine(packId + u'\t' +
                  (state.installedVersion ? QString::number(*state.installedVersion) : QStringLiteral("-")) + u'\t' +
                  QString::number(pack.version) + u'\t' +
                  (state.current ? QStringLiteral("current") : QStringLiteral("not current")));
    }
}

// arguments is taken by value because takeFirst removes the command. main has already checked it,
// so any command other than status is ensure.
QCoro::Task<int> run(AssetPackManager& manager, QStringList arguments, bool all) {
    const QString command = arguments.takeFirst();
    try {
        if (command == u"status") {
            co_await status(manager);
        } else {
            co_await ensure(manager, arguments, all);
        }
        co_return success;
    } catch (const AssetPackException& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        co_return packFailure;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mirabo-packs: %s\n", error.what());
        co_return otherFailure;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    mirabo::tools::useProductNames();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Installs content packs as the application does, from the content server named by\n"
        "MIRABO_CONTENT_SERVER (or the product's own), into the application-support folder.\n"
        "  ensure PACK...   make the packs and their dependencies current; prints each progress\n"
        "                   report as PACK<TAB>PROGRESS<TAB>MESSAGE, then entry<TAB>PATH per pack\n"
        "  ensure --all     the same for every pack in the manifest\n"
        "  status           every pack of the manifest with its installed version and state\n"
        "Exit status: 0 done, 2 a failure with a user message (printed), 1 any other failure."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Use DIR instead of the application-support folder."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption all(QStringLiteral("all"), QStringLiteral("With ensure: every pack in the manifest."));
    parser.addOptions({dataDir, all});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("ensure or status"),
                                 QStringLiteral("ensure PACK... | ensure --all | status"));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    // The != of the two bools means exactly one of them holds: pack ids or --all. "ensure" alone
    // and "ensure --all a" are both rejected.
    const bool ensureValid = command == u"ensure" && (arguments.size() > 1) != parser.isSet(all);
    // status takes neither pack ids nor --all.
    const bool statusValid = command == u"status" && arguments.size() == 1 && !parser.isSet(all);
    if (!ensureValid && !statusValid) {
        std::fputs("mirabo-packs: expected ensure PACK..., ensure --all or status (see --help)\n", stderr);
        return usage;
    }

    auto settings = mirabo::app::AssetPackManagerSettings::defaults();
    if (parser.isSet(dataDir)) {
        settings.dataDirectory = parser.value(dataDir);
    }
    // The manager lives in main's frame until exec returns, so it outlives the coroutine that uses
    // it.
    AssetPackManager manager(settings);
    // The callback receives run's exit status once the task finishes.
    QCoro::connect(run(manager, arguments, parser.isSet(all)), &app, [](int code) {
        // Queued, so that a run that ended before the event loop started still ends it.
        QMetaObject::invokeMethod(qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    });
    // Returns the status that the callback passed to QCoreApplication::exit.
    return QCoreApplication::exec();
}
