// The engine's embedding on Qt: what hosts call to run the application module.
#include <mirabo/engine/embedding.h>

#include <cstdio>
#include <map>

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QScreen>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/method_channel.h>
#include <mirabo/engine/module_entry.h>
#include <mirabo/engine/system_chrome.h>

#include "root_view.h"

namespace mirabo::engine::embedding {

struct PluginRegistrar {
  Engine* engine;
};

struct Engine {
  EngineProject project;
  std::unique_ptr<QLibrary> module;
  MiraboModuleEntry entry = nullptr;
  std::unique_ptr<Binding> binding;
  std::map<std::string, std::unique_ptr<PluginRegistrar>, std::less<>> registrars;
  std::function<void()> nextFrame;
  std::unique_ptr<MethodChannel> platformChannel;
};

struct View;

struct ViewController {
  // Declared first so it is destroyed last: pages and plug-ins go before the binding.
  std::unique_ptr<Engine> engine;
  std::unique_ptr<RootView> view;
};

namespace {

void fail(const QString& message) { std::fprintf(stderr, "mirabo engine: %s\n", qPrintable(message)); }

QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void installPlatformChannel(Engine& engine, RootView* view) {
  engine.platformChannel = std::make_unique<MethodChannel>(engine.binding->messenger(), kPlatformChannelName);
  QPointer<RootView> guard(view);
  engine.platformChannel->setMethodCallHandler([guard](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == platform_methods::kLeaveApplication) {
      // Leaving closes the host's window, after the answer is on its way; the host then
      // ends normally.
      result->success();
      if (guard) QMetaObject::invokeMethod(guard->window(), &QWidget::close, Qt::QueuedConnection);
    } else if (call.method == platform_methods::kSetPreferredOrientations ||
               call.method == platform_methods::kSetSystemUiMode ||
               call.method == platform_methods::kSetSystemUiOverlayStyle) {
      // A desktop window has no orientation or system bars: these complete without effect.
      result->success();
    } else {
      result->notImplemented();
    }
  });
}

void runModule(Engine& engine) {
  std::vector<const char*> argv;
  for (const auto& argument : engine.project.entrypointArguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  engine.entry(static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace

Engine* createEngine(const EngineProject& project) {
  if (QApplication::instance() == nullptr) {
    fail("a QApplication must exist before the engine is created");
    return nullptr;
  }
  if (Binding::exists()) {
    fail("an engine is running already");
    return nullptr;
  }
  auto engine = std::make_unique<Engine>();
  engine->project = project;
  engine->module = std::make_unique<QLibrary>(text(project.modulePath));
  if (!engine->module->load()) {
    fail("cannot load the application module: " + engine->module->errorString());
    return nullptr;
  }
  const std::string entryName = project.entrypoint.empty() ? kDefaultModuleEntryPoint : project.entrypoint;
  engine->entry = reinterpret_cast<MiraboModuleEntry>(engine->module->resolve(entryName.c_str()));
  if (engine->entry == nullptr) {
    fail("the application module has no entry point " + QString::fromStdString(entryName));
    return nullptr;
  }
  if (!QDir(text(project.assetsPath)).exists()) {
    fail("the asset folder is missing: " + text(project.assetsPath));
    return nullptr;
  }
  QCoreApplication::setOrganizationName("Mirabo");
  QCoreApplication::setApplicationName("mirabo");
  engine->binding = std::make_unique<Binding>(text(project.assetsPath));
  engine->binding->assets().registerFonts();
  return engine.release();
}

void destroyEngine(Engine* engine) { delete engine; }

BinaryMessenger* engineMessenger(Engine* engine) { return &engine->binding->messenger(); }

PluginRegistrar* engineRegistrar(Engine* engine, std::string_view pluginName) {
  auto it = engine->registrars.find(pluginName);
  if (it == engine->registrars.end()) {
    it = engine->registrars.emplace(std::string(pluginName), std::make_unique<PluginRegistrar>(PluginRegistrar{engine}))
             .first;
  }
  return it->second.get();
}

BinaryMessenger* registrarMessenger(PluginRegistrar* registrar) { return engineMessenger(registrar->engine); }

void registrarPublish(PluginRegistrar* registrar, std::string_view name, std::shared_ptr<void> service) {
  registrar->engine->binding->publish(std::string(name), std::move(service));
}

void reloadSystemFonts(Engine*) {
  // Qt follows the system's font configuration by itself; the asset set's fonts stay registered.
}

void setNextFrameCallback(Engine* engine, std::function<void()> callback) {
  if (QWidget* view = engine->binding->view()) {
    static_cast<RootView*>(view)->setNextFrameCallback(std::move(callback));
  } else {
    engine->nextFrame = std::move(callback);
  }
}

ViewController* createViewController(int width, int height, Engine* engine) {
  auto controller = std::make_unique<ViewController>();
  controller->engine.reset(engine);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  controller->view = std::make_unique<RootView>(qRound(width / ratio), qRound(height / ratio));
  RootView* view = controller->view.get();
  engine->binding->attachView(view);
  if (engine->nextFrame) view->setNextFrameCallback(std::move(engine->nextFrame));
  installPlatformChannel(*engine, view);
  // The module starts on the next turn of the event loop, once the host has finished
  // creating the window: the plug-ins it registers right after this call are there for it.
  QMetaObject::invokeMethod(view, [engine] { runModule(*engine); }, Qt::QueuedConnection);
  return controller.release();
}

void destroyViewController(ViewController* controller) { delete controller; }

Engine* viewControllerEngine(ViewController* controller) { return controller->engine.get(); }

View* viewControllerView(ViewController* controller) { return reinterpret_cast<View*>(controller->view.get()); }

NativeWindow viewNativeWindow(View* view) { return reinterpret_cast<RootView*>(view); }

void forceRedraw(ViewController* controller) { controller->view->forceRedraw(); }

std::optional<std::intptr_t> handleTopLevelWindowMessage(ViewController*, NativeWindow, unsigned, std::uintptr_t,
                                                         std::intptr_t) {
  // Qt delivers the window's events to the view itself; nothing is offered here.
  return std::nullopt;
}

int monitorDpi(void* monitor) {
  const QScreen* screen = monitor != nullptr ? static_cast<QScreen*>(monitor) : QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInch()) : 96;
}

void resyncOutputStreams() {
  // Standard output and error are the process's own descriptors here; nothing to follow.
}

}  // namespace mirabo::engine::embedding
