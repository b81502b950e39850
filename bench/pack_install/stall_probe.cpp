// Installs one pack as the application would and reports the longest time the event loop
// went without running a 1 ms timer: how long the GUI thread would have stood still.
#include "asset_pack_manager.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: pack_install_stall_probe DATA_DIR PACK (content server from MIRABO_CONTENT_SERVER)\n", stderr);
        return 64;
    }
    auto settings = mirabo::app::AssetPackManagerSettings::defaults();
    settings.dataDirectory = QString::fromLocal8Bit(argv[1]);
    mirabo::app::AssetPackManager manager(settings);

    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
    });
    sinceTick.start();
    probe.start(1);
    QCoro::connect(manager.ensurePack(QString::fromLocal8Bit(argv[2]), [](const QString&, double, const QString&) {}),
                   &app, [](const QString&) { QCoreApplication::exit(0); });
    const int code = QCoreApplication::exec();
    std::printf("longest_stall_ms %lld\n", static_cast<long long>(longest));
    return code;
}
