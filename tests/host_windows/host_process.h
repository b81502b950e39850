// Runs the host program (mirabo.exe with the test engine) as a separate process and watches
// it from outside: its top-level window, its exit code and the test log it leaves behind.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mirabo::host::testing {

struct HostLaunch {
  std::filesystem::path program;
  // Appended to the command line as they are, quotation marks included.
  std::vector<std::wstring> arguments;
  // What a shortcut would ask for (STARTUPINFO's show command); none: nothing.
  std::optional<WORD> showCommand;
  bool appCalls = false;
};

class HostProcess {
 public:
  explicit HostProcess(const HostLaunch& launch);
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  // The process's visible top-level window, waiting for it up to `timeoutMs`; null when none
  // appeared or the process ended first.
  HWND waitForVisibleWindow(DWORD timeoutMs);
  // The exit code, waiting up to `timeoutMs`; none when the process is still running (it is
  // then terminated).
  std::optional<DWORD> waitForExit(DWORD timeoutMs);
  // Waits until a line of the test log satisfies `line`, up to `timeoutMs`.
  bool waitForLogLine(const std::string& line, DWORD timeoutMs);

  std::vector<std::string> log() const;

 private:
  HWND findVisibleWindow() const;

  std::filesystem::path logPath_;
  PROCESS_INFORMATION process_{};
};

// mirabo.exe, beside the test program.
std::filesystem::path hostProgram();

// Outside observations of a window.
RECT outerRectangle(HWND window);
UINT showCommand(HWND window);
std::wstring windowTitle(HWND window);
std::optional<BOOL> darkTitleBar(HWND window);

}  // namespace mirabo::host::testing
