// The engine's embedding API: what a host program calls to run the engine with the
// application module inside one of its windows. Free of Qt and of any platform header,
// so that every host (and any engine build) shares it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <mirabo/engine/binary_messenger.h>

namespace mirabo::engine::embedding {

// Name of the asset folder inside the host's data directory.
inline constexpr std::string_view kAssetDirectoryName = "app_assets";

struct EngineProject {
  std::filesystem::path assetsPath;      // data/app_assets
  std::filesystem::path icuDataPath;     // data/icudtl.dat (unused by engines that bring their own)
  std::filesystem::path modulePath;      // data/app.so, on every platform
  std::string entrypoint;                // empty: the module's default entry point
  std::vector<std::string> entrypointArguments;
};

// Builds the project every host uses: paths inside `dataDirectory`.
EngineProject projectFromDataDirectory(const std::filesystem::path& dataDirectory,
                                       std::vector<std::string> arguments);

struct Engine;
struct ViewController;
struct View;
struct PluginRegistrar;

// An HWND on Windows; a QWidget* on Linux.
using NativeWindow = void*;

// Returns null when the engine cannot start; the reason goes to the error stream.
Engine* createEngine(const EngineProject& project);
void destroyEngine(Engine* engine);

BinaryMessenger* engineMessenger(Engine* engine);
PluginRegistrar* engineRegistrar(Engine* engine, std::string_view pluginName);
void reloadSystemFonts(Engine* engine);
// Runs `callback` once, on the main thread, after the next frame has been drawn.
void setNextFrameCallback(Engine* engine, std::function<void()> callback);

// Takes over `engine` and creates the root view of the given physical size; the application
// module's entry runs on the next turn of the event loop, after the caller has registered
// the plug-ins. Returns null (and destroys the engine) when that fails.
ViewController* createViewController(int width, int height, Engine* engine);
void destroyViewController(ViewController* controller);
Engine* viewControllerEngine(ViewController* controller);
View* viewControllerView(ViewController* controller);
NativeWindow viewNativeWindow(View* view);
void forceRedraw(ViewController* controller);
// Offers a message of the host's top-level window to the engine; a value means it was handled.
std::optional<std::intptr_t> handleTopLevelWindowMessage(ViewController* controller, NativeWindow window,
                                                         unsigned message, std::uintptr_t wparam,
                                                         std::intptr_t lparam);

// The DPI of a monitor (96 = 100 %); `monitor` is an HMONITOR on Windows.
int monitorDpi(void* monitor);
// Makes the engine's output follow a console attached after start.
void resyncOutputStreams();

// What a plug-in's registration entry receives.
BinaryMessenger* registrarMessenger(PluginRegistrar* registrar);
// Publishes a service object that the application module finds by name.
void registrarPublish(PluginRegistrar* registrar, std::string_view name, std::shared_ptr<void> service);

}  // namespace mirabo::engine::embedding
