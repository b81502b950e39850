// mirabo-pack: builds content packs and their manifest from pack sources.
#include "pack_builder.h"

#include "product_names.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <ctime>
#include <exception>

int main(int argc, char* argv[]) {
    // ZIP files record local time: fix the zone so that output doesn't depend on the machine's.
    qputenv("TZ", "UTC0");
    // tzset makes the C library re-read TZ after qputenv changed it, before libzip converts any
    // time stamp.
    tzset();
    QCoreApplication app(argc, argv);
    mirabo::tools::useProductNames();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds content packs from SOURCE into OUT: OUT/manifest.json and OUT/packs/<id>-<version>.zip.\n"
        "Each folder SOURCE/<id>/ with a pack.json is one pack, for example\n"
        "  {\"version\": 3, \"entry\": \"index.html\", \"dependencies\": [\"shared_assets\"]}\n"
        "(entry is relative to the pack's folder). Every other file of the folder goes into the ZIP\n"
        "file under the single top-level folder <id>/. The same sources give byte-identical output."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("Folder of pack sources."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("Output folder (created if missing)."));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    // Exactly two positional arguments are required. Missing or extra ones give status 64 before
    // any output folder is touched.
    if (arguments.size() != 2) {
        std::fputs("mirabo-pack: needs SOURCE and OUT (see --help)\n", stderr);
        return 64;
    }
    try {
        // buildPacks reports failures as PackBuildError, a std::runtime_error, so the handler
        // below prints its message with status 1.
        const int count = mirabo::tools::buildPacks(arguments[0], arguments[1]);
        std::printf("mirabo-pack: %d packs written to %s\n", count, qPrintable(arguments[1]));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mirabo-pack: %s\n", error.what());
        return 1;
    }
}
