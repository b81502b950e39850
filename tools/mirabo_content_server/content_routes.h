#pragma once

#include "faults.h"

#include <QString>

#include <httplib.h>

namespace mirabo::tools {

struct ContentServerOptions {
    QString root;         // an output folder of mirabo-pack
    int updateVersion = 1;
    QString tokensFile;   // empty: token lines go to standard output
    FaultTable faults;
};

// Answers the content server's paths: the files of `root` below the upload folder, the token
// registration and the update check; plays the configured faults; logs one line per request.
void addContentRoutes(httplib::Server& server, const ContentServerOptions& options);

}  // namespace mirabo::tools
