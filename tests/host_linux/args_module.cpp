/*
 * Test module that writes each argument it receives, one per line, to the file named in
 * MIRABO_TEST_ARGS_FILE, then runs a bare app and pops the navigator after 300 ms so the host
 * leaves on its own.
 */
#include <QFile>
#include <QTimer>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/module_entry.h>
#include <mirabo/engine/system_chrome.h>

MIRABO_MODULE_ENTRY(argc, argv) {
  QFile out(qEnvironmentVariable("MIRABO_TEST_ARGS_FILE"));
  if (out.open(QIODevice::WriteOnly)) {
    for (int i = 0; i < argc; ++i) {
      out.write(argv[i]);
      out.write("\n", 1);
    }
  }
  auto& binding = mirabo::engine::Binding::instance();
  binding.runApp({.title = "args", .colorScheme = {}, .locale = QLocale::c(), .home = [] { return new mirabo::engine::Page; }});
  QTimer::singleShot(300, [] { mirabo::engine::unawaited(mirabo::engine::system_navigator::pop()); });
}
