#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a finished command-line tool left behind.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList outLines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

// Runs `program` to its end (bounded to a minute).
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
