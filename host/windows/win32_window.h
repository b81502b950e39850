// A top-level window that knows nothing of the engine: it is created scaled to its monitor's
// DPI, follows the system's light/dark setting in its title bar and keeps one content window
// filling its client area.
#pragma once

#include <windows.h>

#include <string>

namespace mirabo::host {

class Win32Window {
 public:
  // Logical pixels, that is pixels at 96 dots per inch.
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, scaled to the DPI of the monitor nearest `origin`. True when
  // the window exists and onCreate succeeded.
  bool create(const std::wstring& title, const Point& origin, const Size& size);
  // Shows the window in its normal state; the result of ShowWindow.
  bool show();
  // Runs onDestroy, destroys the window and, once no window is alive, unregisters the class.
  void destroy();

  // Makes `content` a child filling the client area, with the keyboard focus.
  void setContentWindow(HWND content);
  HWND handle() const { return window_; }
  RECT clientArea() const;
  // When set, destroying the window ends the message loop with exit value 0.
  void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }

 protected:
  virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  virtual bool onCreate();
  virtual void onDestroy();

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

  bool quitOnClose_ = false;
  HWND window_ = nullptr;
  HWND content_ = nullptr;
};

}  // namespace mirabo::host
