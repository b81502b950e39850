/*
 * Launches the host program as a child process, passing the test-log path and the app-call switch
 * through its environment, and observes it from outside. The constructor creates a temporary log
 * file and starts the process. The waiting methods poll the window list or the log file every 20
 * ms until a deadline, and the destructor terminates a process still running, closes its handles
 * and deletes the log. The free functions read a window's rectangle, show command, title and
 * dark-title-bar attribute.
 */
#include "host_process.h"

#include <dwmapi.h>

#include <fstream>
#include <stdexcept>

#include "test_engine.h"
#include "test_log.h"

namespace mirabo::host::testing {
namespace {

// The immersive-dark-mode attribute, the only one the dwmapi test double accepts.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr DWORD kPollStepMs = 20;


std::filesystem::path newLogPath() {
  wchar_t directory[MAX_PATH];
  wchar_t path[MAX_PATH];
  GetTempPathW(MAX_PATH, directory);
  // With a unique number of 0, GetTempFileNameW creates an empty file under a fresh name, and that
  // file becomes the log.
  if (GetTempFileNameW(directory, L"mhl", 0, path) == 0) {
    throw std::runtime_error("no temporary file for the test log");
  }
  return path;
}

}  // namespace

HostProcess::HostProcess(const HostLaunch& launch) : logPath_(newLogPath()) {
  // Window rectangles in physical pixels, as the DPI-aware host sees them.
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  // The program path is quoted so spaces in it survive, and the arguments follow exactly as given.
  std::wstring commandLine = L"\"" + launch.program.wstring() + L"\"";
  for (const auto& argument : launch.arguments) {
    commandLine += L" " + argument;
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // The child honours wShowWindow only when STARTF_USESHOWWINDOW is set.
  if (launch.showCommand) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *launch.showCommand;
  }
  // The child inherits this process's environment because CreateProcessW gets no environment
  // block. The variables are therefore set only around the call; a null value deletes a variable,
  // so appCalls false leaves that one absent.
  SetEnvironmentVariableW(kTestLogVariable, logPath_.c_str());
  SetEnvironmentVariableW(kAppCallsVariable, launch.appCalls ? L"1" : nullptr);
  // The working directory is the program's own folder, so relative paths such as data\app.so
  // resolve beside it.
  const BOOL started = CreateProcessW(launch.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, launch.program.parent_path().c_str(), &startup,
                                      &process_);
  SetEnvironmentVariableW(kTestLogVariable, nullptr);
  SetEnvironmentVariableW(kAppCallsVariable, nullptr);
  // The variables are already cleared when this throws.
  if (!started) {
    throw std::runtime_error("cannot start the host program");
  }
}

HostProcess::~HostProcess() {
  // A zero timeout only tests whether the process is still running.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 255);
    // Waits up to 5 s for the termination to take effect before the handles are closed.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove(logPath_, ignored);
}

HWND HostProcess::findVisibleWindow() const {
  struct Search {
    DWORD processId;
    HWND found;
  } search{process_.dwProcessId, nullptr};
  // EnumWindows visits top-level windows. The callback receives the Search through LPARAM and
  // returns FALSE to stop at the first visible window owned by this process.
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId == s->processId && IsWindowVisible(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND HostProcess::waitForVisibleWindow(DWORD timeoutMs) {
  // GetTickCount64 does not wrap, so a plain comparison against the deadline is enough.
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (GetTickCount64() < end) {
    if (HWND window = findVisibleWindow()) {
      return window;
    }
    // Returns null at once when the process has ended, instead of polling until the timeout.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) {
      return nullptr;
    }
    Sleep(kPollStepMs);
  }
  return nullptr;
}

std::optional<DWORD> HostProcess::waitForExit(DWORD timeoutMs) {
  // On a timeout or a failed wait, the process is terminated and no code is returned.
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 255);
    WaitForSingleObject(process_.hProcess, 5000);
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

// Re-reads the whole log on every poll and compares complete lines for equality.
bool HostProcess::waitForLogLine(const std::string& line, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (GetTickCount64() < end) {
    for (const auto& logged : log()) {
      if (logged == line) {
        return true;
      }
    }
    Sleep(kPollStepMs);
  }
  return false;
}

std::vector<std::string> HostProcess::log() const {
  std::vector<std::string> lines;
  // Binary mode does no newline translation, so a carriage return before a line feed stays at the
  // end of the line.
  std::ifstream file(logPath_, std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::filesystem::path hostProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A null module gives the test executable's own path; mirabo.exe is looked up in the same
  // folder.
  return std::filesystem::path(std::wstring(path, length)).parent_path() / L"mirabo.exe";
}

RECT outerRectangle(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

UINT showCommand(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  return placement.showCmd;
}

std::wstring windowTitle(HWND window) {
  wchar_t title[256];
  // The buffer holds 255 characters plus the terminator, so a longer title comes back cut short.
  const int length = GetWindowTextW(window, title, 256);
  return std::wstring(title, static_cast<std::size_t>(length));
}

std::optional<BOOL> darkTitleBar(HWND window) {
  BOOL dark = FALSE;
  // Any failure, including an attribute that was never set, gives no value rather than FALSE.
  if (FAILED(DwmGetWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark)))) {
    return std::nullopt;
  }
  return dark;
}

}  // namespace mirabo::host::testing
