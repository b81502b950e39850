// The Linux host program: one window running the engine with the application module
// from data/ beside the executable.
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>

#include <mirabo/engine/embedding.h>

#include "host_window.h"

int main(int argc, char** argv) {
  // Taken before Qt sees them: the module gets the arguments exactly as given.
  std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);

  QApplication application(argc, argv);
  const std::filesystem::path dataDirectory =
      std::filesystem::path(QDir(QCoreApplication::applicationDirPath()).filePath("data").toStdString());

  mirabo::host::HostWindow window(mirabo::engine::embedding::projectFromDataDirectory(dataDirectory, std::move(arguments)));
  if (!window.create("mirabo", QPoint(10, 10), QSize(1280, 720))) return 1;
  const int exitCode = QApplication::exec();
  // The engine is gone with the window; let work that was waiting for its last answers
  // finish (each turn may schedule the next step of such work).
  for (int turn = 0; turn < 8; ++turn) QCoreApplication::processEvents();
  return exitCode;
}
