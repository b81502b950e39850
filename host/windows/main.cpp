// Process entry of the host program: a console when there is one to attach to, COM for the
// main thread, the main window with the engine, and the message loop until it closes.
#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include <mirabo/engine/embedding.h>

#include "command_line.h"
#include "console.h"
#include "host_window.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace mirabo;

  host::createAndAttachConsole();
  // The engine, the plug-ins and the speech voice all expect a single-threaded apartment.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  const engine::embedding::EngineProject project =
      engine::embedding::projectFromDataDirectory(std::filesystem::path(L"data"), host::commandLineArguments());

  host::HostWindow window(project);
  if (!window.create(L"mirabo", {10, 10}, {1280, 720})) {
    return EXIT_FAILURE;
  }
  window.setQuitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return EXIT_SUCCESS;
}
