// A stand-in application module: installs its root only after a short while, as the real
// module does once push messaging has started up.
#include <QFile>
#include <QTimer>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/module_entry.h>

MIRABO_MODULE_ENTRY(/*argc*/, /*argv*/) {
  // Tells the test which plug-in services were there when the module started.
  if (auto probe = mirabo::engine::Binding::instance().service<std::function<void()>>("probe")) (*probe)();
  QTimer::singleShot(200, [] {
    mirabo::engine::Binding::instance().runApp(
        {.title = "frames", .colorScheme = {}, .locale = QLocale::c(), .home = [] { return new mirabo::engine::Page; }});
  });
}
