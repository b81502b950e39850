/*
 * Runs a program to its end within a minute, killing it on timeout, and returns its exit code
 * together with its decoded output and error text.
 */
#include "tool_run.h"

#include <QProcess>

ToolRun runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    // -1 stands for any abnormal end, such as a kill after the timeout.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
