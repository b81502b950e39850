/*
 * Starts the content server as a child process, takes its port from the listening line it prints,
 * and later reads the same standard output as a request log. Everything read so far builds up in
 * output_, which both the start-up wait and requestCount search, so no line is lost between calls.
 */
#include "content_server_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

ContentServerProcess::ContentServerProcess(const QString& root, const QStringList& arguments) {
    // Only standard error goes straight to the test's own, so standard output stays readable here.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(MIRABO_CONTENT_SERVER_EXE),
                   QStringList{QStringLiteral("--root"), root, QStringLiteral("--port"), QStringLiteral("0")} +
                       arguments);
    const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    const QDeadlineTimer deadline(20000);
    // Output is added up before matching because the listening line may arrive in pieces; the loop
    // ends on a match, at the deadline, or when no more output comes.
    while (port_ == 0 && !deadline.hasExpired() && process_.waitForReadyRead(int(deadline.remainingTime()))) {
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        const auto match = listening.match(output_);
        if (match.hasMatch()) {
            port_ = match.captured(1).toInt();
        }
    }
    EXPECT_GT(port_, 0) << "the content server didn't start: " << output_.toStdString();
}

ContentServerProcess::~ContentServerProcess() {
    stop();
}

QString ContentServerProcess::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

int ContentServerProcess::requestCount(const QString& path) {
    // The server logs a request after answering it; give a line on its way a moment to arrive.
    process_.waitForReadyRead(100);
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    // Counts log lines in which the escaped path sits between spaces and is followed by a number,
    // such as " /a.zip 200", so "/a" never counts requests for "/a.zip".
    return int(output_.count(QRegularExpression(QStringLiteral(" %1 \\d+\\n").arg(QRegularExpression::escape(path)))));
}

void ContentServerProcess::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}
