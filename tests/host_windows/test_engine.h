// A test-only Win32 engine behind the engine's embedding functions, standing in for the Qt
// engine, which cannot be built for Windows here. It loads the application module (a test
// module), runs channels through the main thread's message queue, draws each frame into a
// plain child window and then runs the next-frame callback, and records what it sees of the
// host's window in the test log.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <mirabo/engine/embedding.h>
#include <mirabo/engine/method_channel.h>

#include "test_messenger.h"

namespace mirabo::host::testing {

// A top-level window message that the test engine claims, answering kClaimedMessageResult;
// the host must never see it.
inline constexpr wchar_t kClaimedMessageName[] = L"MiraboTestEngineClaimedMessage";
inline constexpr LRESULT kClaimedMessageResult = 0x5EED;

// Set to 1, the engine plays the application module's part after the first frame: it calls
// the app channel as lessons and the exit flow do, and records each reply.
inline constexpr wchar_t kAppCallsVariable[] = L"MIRABO_TEST_ENGINE_APP_CALLS";

// The test module's exported entry: the entry-point arguments in UTF-8.
using TestModuleEntry = void(int count, const char* const* arguments);
inline constexpr char kTestModuleEntryName[] = "miraboTestModuleMain";

}  // namespace mirabo::host::testing

namespace mirabo::engine::embedding {

struct PluginRegistrar {
  Engine* engine;
  std::string name;
};

struct View {
  HWND window = nullptr;
};

struct Engine {
  ~Engine();

  EngineProject project;
  HMODULE module = nullptr;
  // A message-only window on whose queue deliveries and frames run.
  HWND queueWindow = nullptr;
  std::unique_ptr<host::testing::TestMessenger> messenger;
  std::map<std::string, std::unique_ptr<PluginRegistrar>, std::less<>> registrars;
  std::map<std::string, std::shared_ptr<void>, std::less<>> services;
  std::function<void()> nextFrame;
  View* view = nullptr;
  std::unique_ptr<MethodChannel> appCaller;
};

struct ViewController {
  ~ViewController();

  std::unique_ptr<Engine> engine;
  View view;
};

}  // namespace mirabo::engine::embedding
