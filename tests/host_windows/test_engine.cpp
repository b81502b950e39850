/*
 * Implements the engine's embedding functions on plain Win32 for the host tests. createEngine
 * loads the application module and makes a message-only queue window that carries a pointer back
 * to the Engine, so queueWindowProcedure can run messenger deliveries and frame draws.
 * createViewController takes ownership of the engine, makes the view window and then calls the
 * module's exported entry with the project's arguments. forceRedraw posts a draw request, and
 * drawFrame paints the view, runs the one-shot next-frame callback and, when the app-calls
 * variable is present, sends the app channel calls.
 */
#include "test_engine.h"

#include <shellscalingapi.h>

#include <iostream>
#include <string>
#include <utility>

#include "test_log.h"
#include "window_watch.h"

namespace mirabo::engine::embedding {
namespace {

using host::testing::testLog;

constexpr wchar_t kQueueWindowClass[] = L"MIRABO_TEST_ENGINE_QUEUE";
constexpr wchar_t kViewWindowClass[] = L"MIRABO_TEST_ENGINE_VIEW";
// Both are posted to the queue window; WM_APP and above are left to an application's own messages,
// so neither clashes with system messages.
constexpr UINT kDeliverMessages = WM_APP + 1;
constexpr UINT kDrawFrame = WM_APP + 2;
constexpr COLORREF kFrameColour = RGB(0x2A, 0xA7, 0xA5);

// Before the host's entry runs, so that the host's window is watched from its creation on.
const bool watchingWindows = [] {
  host::testing::watchTopLevelWindows();
  return true;
}();

std::string flag(bool value) {
  return value ? "1" : "0";
}

// GetModuleFileNameW with a null module gives the running program's path; its parent is the
// directory that relative module paths are resolved against.
std::wstring executableDirectory() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, length)).parent_path().wstring();
}

// The brush is deleted and the DC released on every call, so nothing is kept between frames.
void paintFrame(HWND view) {
  RECT area{};
  GetClientRect(view, &area);
  HDC dc = GetDC(view);
  HBRUSH brush = CreateSolidBrush(kFrameColour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  ReleaseDC(view, dc);
}

// Shortens a reply for the log: an error with code TTS_FAILED, message "Windows could not speak
// the text." and null details gives "error TTS_FAILED Windows could not speak the text.", and a
// third alternative counts as not implemented.
std::string describe(const MethodReply& reply) {
  if (const auto* value = std::get_if<EncodableValue>(&reply)) {
    return value->isNull() ? "success" : "success with a value";
  }
  if (const auto* error = std::get_if<MethodError>(&reply)) {
    return "error " + error->code + " " + error->message.value_or("") + (error->details.isNull() ? "" : " +details");
  }
  return "not implemented";
}

// What the application module sends on the app channel: a Burmese word, the silent
// arguments, and the two methods that the host leaves to others.
void callAppChannel(Engine& engine) {
  struct Call {
    std::string label;
    std::string method;
    EncodableValue arguments;
  };
  const Call calls[] = {
      {"burmese", "speakWord", EncodableValue("မင်္ဂလာပါ")},
      {"empty", "speakWord", EncodableValue("")},
      {"absent", "speakWord", EncodableValue()},
      {"number", "speakWord", EncodableValue(7)},
      {"invalid", "speakWord", EncodableValue(std::string("\xC3\x28"))},
      {"closeApp", "closeApp", EncodableValue()},
      {"saveImage", "saveImage", EncodableValue("data:image/png;base64,AAAA")},
  };
  // Kept on the engine so the channel outlives this function; the replies come later through
  // queued deliveries, each logged under its own label captured by value.
  engine.appCaller = std::make_unique<MethodChannel>(*engine.messenger, "mirabo/app");
  for (const auto& call : calls) {
    engine.appCaller->invokeMethod(call.method, call.arguments, [label = call.label](const MethodReply& reply) {
      testLog("app reply " + label + ": " + describe(reply));
    });
  }
}

void drawFrame(Engine& engine) {
  if (engine.view == nullptr) {
    return;
  }
  paintFrame(engine.view->window);
  // std::exchange empties nextFrame before the call, so the callback runs on one frame only and
  // may set a new one without it being cleared afterwards.
  auto callback = std::exchange(engine.nextFrame, nullptr);
  // Frames without a pending callback stop after painting, so the app calls below go out only on a
  // frame that ran a callback.
  if (!callback) {
    return;
  }
  HWND topLevel = GetAncestor(engine.view->window, GA_ROOT);
  testLog("frame drawn, window visible " + flag(IsWindowVisible(topLevel)));
  callback();
  testLog("after the frame callback, window visible " + flag(IsWindowVisible(topLevel)));
  // With a null buffer of size zero, GetEnvironmentVariableW returns nonzero when the variable
  // exists and 0 when it does not, so only its presence is tested.
  if (GetEnvironmentVariableW(host::testing::kAppCallsVariable, nullptr, 0) != 0) {
    callAppChannel(engine);
  }
}

LRESULT CALLBACK queueWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // GWLP_USERDATA holds the Engine stored by createEngine; messages that arrive before it is
  // stored find null and fall through to DefWindowProcW.
  auto* engine = reinterpret_cast<Engine*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (engine != nullptr && message == kDeliverMessages) {
    engine->messenger->deliverPending();
    return 0;
  }
  if (engine != nullptr && message == kDrawFrame) {
    drawFrame(*engine);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK viewWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // BeginPaint and EndPaint validate the update region so WM_PAINT is not sent again; the frame
  // colour is then painted over the whole client area.
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    paintFrame(window);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Called on every engine and view creation; once the class exists, RegisterClassW fails, and that
// result is ignored, so the first registration stays in use.
void registerClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

// A relative path such as data/app.so is taken from the program's directory, not the current
// directory; a failed load is reported and gives null.
HMODULE loadModule(const std::filesystem::path& modulePath) {
  const std::filesystem::path path =
      modulePath.is_absolute() ? modulePath : std::filesystem::path(executableDirectory()) / modulePath;
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    std::cerr << "test engine: cannot load the application module " << path.string() << "\n";
  }
  return module;
}

}  // namespace

Engine::~Engine() {
  testLog("engine destroyed");
  // The app channel goes first, while the messenger it was built on still exists; the remaining
  // members are destroyed after this body.
  appCaller.reset();
  if (queueWindow != nullptr) {
    DestroyWindow(queueWindow);
  }
  if (module != nullptr) {
    FreeLibrary(module);
  }
}

ViewController::~ViewController() {
  if (view.window != nullptr) {
    DestroyWindow(view.window);
  }
}

// On a failed module load the Engine is destroyed and null returned; on success ownership passes
// to the caller.
Engine* createEngine(const EngineProject& project) {
  auto engine = std::make_unique<Engine>();
  engine->project = project;
  engine->module = loadModule(project.modulePath);
  if (engine->module == nullptr) {
    return nullptr;
  }
  registerClass(kQueueWindowClass, queueWindowProcedure);
  engine->queueWindow = CreateWindowExW(0, kQueueWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
  // Lets the queue window's procedure find this Engine; the messenger then posts kDeliverMessages
  // to this window after each send.
  SetWindowLongPtrW(engine->queueWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine.get()));
  engine->messenger = std::make_unique<host::testing::TestMessenger>(engine->queueWindow, kDeliverMessages);
  testLog("engine created, assets " + project.assetsPath.string() + ", module " + project.modulePath.string());
  return engine.release();
}

void destroyEngine(Engine* engine) {
  delete engine;
}

BinaryMessenger* engineMessenger(Engine* engine) {
  return engine->messenger.get();
}

PluginRegistrar* engineRegistrar(Engine* engine, std::string_view pluginName) {
  // One registrar per plug-in name: the first request makes it, later ones return the same pointer
  // for as long as the Engine lives.
  auto& registrar = engine->registrars[std::string(pluginName)];
  if (!registrar) {
    registrar = std::make_unique<PluginRegistrar>(PluginRegistrar{engine, std::string(pluginName)});
  }
  return registrar.get();
}

void reloadSystemFonts(Engine*) {
  testLog("system fonts reloaded");
}

void setNextFrameCallback(Engine* engine, std::function<void()> callback) {
  engine->nextFrame = std::move(callback);
}

ViewController* createViewController(int width, int height, Engine* engine) {
  auto controller = std::make_unique<ViewController>();
  // The controller now owns the engine, so destroying the controller, or returning null below,
  // destroys the engine as well.
  controller->engine.reset(engine);
  registerClass(kViewWindowClass, viewWindowProcedure);
  controller->view.window = CreateWindowExW(0, kViewWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                            HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Until this link exists drawFrame does nothing.
  engine->view = &controller->view;
  testLog("view created " + std::to_string(width) + "x" + std::to_string(height));

  // Runs the application module with the entry-point arguments.
  auto entry = reinterpret_cast<host::testing::TestModuleEntry*>(
      reinterpret_cast<void (*)()>(GetProcAddress(engine->module, host::testing::kTestModuleEntryName)));
  if (entry == nullptr) {
    std::cerr << "test engine: the application module has no entry point\n";
    return nullptr;
  }
  // The pointers refer to strings held in the engine's project, which live for the whole entry
  // call.
  std::vector<const char*> arguments;
  for (const auto& argument : engine->project.entrypointArguments) {
    arguments.push_back(argument.c_str());
  }
  entry(static_cast<int>(arguments.size()), arguments.data());
  return controller.release();
}

void destroyViewController(ViewController* controller) {
  delete controller;
}

Engine* viewControllerEngine(ViewController* controller) {
  return controller->engine.get();
}

View* viewControllerView(ViewController* controller) {
  return &controller->view;
}

NativeWindow viewNativeWindow(View* view) {
  return view->window;
}

void forceRedraw(ViewController* controller) {
  // Posted, not sent, so the frame is drawn later from the message loop, never inside forceRedraw.
  PostMessageW(controller->engine->queueWindow, kDrawFrame, 0, 0);
}

std::optional<std::intptr_t> handleTopLevelWindowMessage(ViewController*, NativeWindow, unsigned message,
                                                         std::uintptr_t, std::intptr_t) {
  // Looked up once; every caller of RegisterWindowMessageW with this name gets the same id.
  // Returning nullopt leaves every other message to the host.
  static const UINT claimed = RegisterWindowMessageW(host::testing::kClaimedMessageName);
  if (message == claimed) {
    return host::testing::kClaimedMessageResult;
  }
  return std::nullopt;
}

int monitorDpi(void* monitor) {
  UINT dpiX = 96;
  UINT dpiY = 96;
  // Only the horizontal effective DPI is returned; on failure 96 is used.
  if (FAILED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) {
    return 96;
  }
  return static_cast<int>(dpiX);
}

void resyncOutputStreams() {
  testLog("output streams resynced");
}

BinaryMessenger* registrarMessenger(PluginRegistrar* registrar) {
  return registrar->engine->messenger.get();
}

void registrarPublish(PluginRegistrar* registrar, std::string_view name, std::shared_ptr<void> service) {
  // Publishing twice under one name replaces the earlier service.
  registrar->engine->services[std::string(name)] = std::move(service);
}

}  // namespace mirabo::engine::embedding
