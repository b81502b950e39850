#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// mirabo-content-server run as a child process on a free loopback port, for tests.
class ContentServerProcess {
public:
    // Starts the server on ROOT with any further arguments (such as --fault) and waits until it
    // listens. Fails the current test when it doesn't come up.
    explicit ContentServerProcess(const QString& root, const QStringList& arguments = {});
    ~ContentServerProcess();
    ContentServerProcess(const ContentServerProcess&) = delete;
    ContentServerProcess& operator=(const ContentServerProcess&) = delete;

    bool isListening() const { return port_ > 0; }
    QString origin() const;
    QString url(const QString& path) const { return origin() + path; }

    // How many requests for `path` the server has logged so far.
    int requestCount(const QString& path);

    // Ends the server; its port refuses connections afterwards.
    void stop();

private:
    QProcess process_;
    QString output_;
    int port_ = 0;
};
