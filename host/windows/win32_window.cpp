/*
 * Ties a Win32 top-level window to its C++ object through the window's user data. The object
 * pointer travels in CreateWindowExW and is stored at WM_NCCREATE, and every later message is
 * routed to the virtual messageHandler. One window class is registered on first use and
 * unregistered once no Win32Window object is left. Subclasses hook in through onCreate, called
 * after the native window exists, and onDestroy, called from each destroy().
 */
#include "win32_window.h"

#include <dwmapi.h>

#include <mirabo/engine/embedding.h>

#include "resource.h"

namespace mirabo::host {
namespace {

constexpr wchar_t kWindowClassName[] = L"MIRABO_HOST_WINDOW";

// mingw's dwmapi.h predates the name of this attribute.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightThemeValue[] = L"AppsUseLightTheme";

// Live Win32Window objects; the class is unregistered when the last one goes.
int activeWindowCount = 0;

// Registers the window class lazily, on the first create, and remembers whether it is registered,
// so a create after unregistering registers it again.
class WindowClassRegistrar {
 public:
  static WindowClassRegistrar& instance() {
    static WindowClassRegistrar registrar;
    return registrar;
  }

  const wchar_t* windowClass(WNDPROC procedure) {
    if (!registered_) {
      WNDCLASSW windowClass{};
      windowClass.style = CS_HREDRAW | CS_VREDRAW;
      windowClass.lpfnWndProc = procedure;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
      windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      windowClass.lpszClassName = kWindowClassName;
      RegisterClassW(&windowClass);
      registered_ = true;
    }
    return kWindowClassName;
  }

  void unregisterWindowClass() {
    UnregisterClassW(kWindowClassName, nullptr);
    registered_ = false;
  }

 private:
  bool registered_ = false;
};

// Truncates toward zero: 10 logical pixels at 120 DPI (factor 1.25) give 12, and 1280 at 144 DPI
// (factor 1.5) give 1920.
int scale(int logical, double factor) {
  return static_cast<int>(logical * factor);
}

// Scales the caption and borders with the DPI on systems that know the call; looked up at run
// time because older systems lack it.
void enableFullDpiSupportIfAvailable(HWND window) {
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (user32 == nullptr) {
    return;
  }
  using EnableNonClientDpiScaling = BOOL WINAPI(HWND);
  // Through void(*)() because a FARPROC has no parameters to match.
  auto enable = reinterpret_cast<EnableNonClientDpiScaling*>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) {
    enable(window);
  }
  FreeLibrary(user32);
}

void applyTitleBarTheme(HWND window) {
  DWORD lightTheme = 0;
  DWORD size = sizeof(lightTheme);
  // When the value cannot be read, the title bar keeps its default look.
  if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                   &lightTheme, &size) != ERROR_SUCCESS) {
    return;
  }
  // AppsUseLightTheme of 0 means the user chose dark apps.
  const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark));
}

}  // namespace

Win32Window::Win32Window() {
  ++activeWindowCount;
}

Win32Window::~Win32Window() {
  // Counted down before destroy so that the last object going away also unregisters the class.
  --activeWindowCount;
  destroy();
}

bool Win32Window::create(const std::wstring& title, const Point& origin, const Size& size) {
  // A second create replaces any window this object already had.
  destroy();
  const wchar_t* windowClass = WindowClassRegistrar::instance().windowClass(windowProcedure);

  const POINT target{origin.x, origin.y};
  HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
  const double scaleFactor = engine::embedding::monitorDpi(monitor) / 96.0;

  // `this` goes along as the creation parameter that windowProcedure reads back at WM_NCCREATE.
  HWND window = CreateWindowExW(0, windowClass, title.c_str(), WS_OVERLAPPEDWINDOW, scale(origin.x, scaleFactor),
                                scale(origin.y, scaleFactor), scale(size.width, scaleFactor),
                                scale(size.height, scaleFactor), nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    return false;
  }
  applyTitleBarTheme(window);
  // By now window_ is set, since WM_NCCREATE arrived inside CreateWindowExW.
  return onCreate();
}

bool Win32Window::show() {
  return ShowWindow(window_, SW_SHOWNORMAL) != FALSE;
}

void Win32Window::destroy() {
  onDestroy();
  if (window_ != nullptr) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  // The content window went with the window that it was a child of.
  content_ = nullptr;
  // While this object lives the count is at least one, so the class is unregistered only from the
  // destructor of the last window.
  if (activeWindowCount == 0) {
    WindowClassRegistrar::instance().unregisterWindowClass();
  }
}

void Win32Window::setContentWindow(HWND content) {
  content_ = content;
  SetParent(content, window_);
  const RECT frame = clientArea();
  MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  SetFocus(content);
}

RECT Win32Window::clientArea() const {
  RECT frame{};
  GetClientRect(window_, &frame);
  return frame;
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  // Messages that come before WM_NCCREATE find no stored pointer and go straight to
  // DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* that = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
    enableFullDpiSupportIfAvailable(window);
    that->window_ = window;
  } else if (auto* that = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return that->messageHandler(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared first so that destroy() does not call DestroyWindow on the window that is already
      // being destroyed.
      window_ = nullptr;
      destroy();
      if (quitOnClose_) {
        PostQuitMessage(0);
      }
      return 0;
    case WM_DPICHANGED: {
      // lparam holds the place and size Windows suggests for the new DPI.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE: {
      if (content_ != nullptr) {
        const RECT frame = clientArea();
        MoveWindow(content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // Passes the keyboard focus on to the content window whenever the frame is activated.
      if (content_ != nullptr) {
        SetFocus(content_);
      }
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applyTitleBarTheme(window);
      return 0;
    default:
      // The window's own handle also after WM_DESTROY has cleared the stored one, so the
      // final messages still get their default handling.
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// Default hooks: creation succeeds and destruction has nothing extra to release.
bool Win32Window::onCreate() {
  return true;
}

void Win32Window::onDestroy() {}

}  // namespace mirabo::host
