/*
 * Installs, only when the test log variable exists, a WH_CALLWNDPROC hook on the calling thread.
 * The hook sees each message before the window procedure does. For windows whose parent is the
 * desktop, it logs creation (with whether the class has an icon and the arrow cursor), showing and
 * destruction. Every message, logged or not, is passed on with CallNextHookEx.
 */
#include "window_watch.h"

#include <windows.h>

#include <string>

#include "test_log.h"

namespace mirabo::host::testing {
namespace {

bool isTopLevel(HWND window) {
  return GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

std::string title(HWND window) {
  char text[256];
  const int length = GetWindowTextA(window, text, sizeof(text));
  // GetWindowTextA returns the count of characters copied, 0 for no title, so the string holds
  // only what was written; longer titles are cut to 255 characters.
  return std::string(text, static_cast<std::size_t>(length));
}

LRESULT CALLBACK onMessage(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && isTopLevel(message->hwnd)) {
    if (message->message == WM_CREATE) {
      testLog("top-level window created: " + title(message->hwnd));
      const bool icon = GetClassLongPtrW(message->hwnd, GCLP_HICON) != 0;
      // LoadCursorW with a null instance returns the shared system arrow handle, so equality means
      // the class uses that cursor.
      const bool arrow = GetClassLongPtrW(message->hwnd, GCLP_HCURSOR) ==
                         reinterpret_cast<ULONG_PTR>(LoadCursorW(nullptr, IDC_ARROW));
      testLog("class of " + title(message->hwnd) + ": icon " + (icon ? "1" : "0") + ", arrow cursor " +
              (arrow ? "1" : "0"));
    } else if (message->message == WM_SHOWWINDOW && message->wParam != FALSE) {
      testLog("top-level window shown: " + title(message->hwnd));
    } else if (message->message == WM_DESTROY) {
      testLog("top-level window destroyed: " + title(message->hwnd));
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

void watchTopLevelWindows() {
  if (GetEnvironmentVariableW(kTestLogVariable, nullptr, 0) == 0) {
    return;
  }
  SetWindowsHookExW(WH_CALLWNDPROC, onMessage, nullptr, GetCurrentThreadId());
}

}  // namespace mirabo::host::testing
