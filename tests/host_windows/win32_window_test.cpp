// Win32Window inside the test process: class registration, the content window, the message
// table and the title-bar theme. The dark-mode attribute is read back through the DWM double.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host_process.h"
#include "win32_window.h"

namespace mirabo::host {
namespace {

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// onCreate answers createResult and onDestroy counts its calls, so tests can make creation fail
// and see destruction happen.
class RecordingWindow : public Win32Window {
 public:
  bool createResult = true;
  int destroyCalls = 0;

 protected:
  bool onCreate() override { return createResult; }
  void onDestroy() override { ++destroyCalls; }
};

// Used to compare the classes of two windows.
std::wstring className(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length));
}

// True while the class is registered in this module, which shows the shared class coming and
// going.
bool classRegistered(const std::wstring& name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &info) != FALSE;
}

// Drains the thread's queue, removing every message, and reports whether a WM_QUIT was among them,
// storing its exit value.
bool quitPosted(WPARAM* exitValue) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      *exitValue = message.wParam;
      return true;
    }
  }
  return false;
}

using testing::darkTitleBar;

TEST(Win32Window, CreatesHiddenAndShowsNormal) {
  RecordingWindow window;
  ASSERT_TRUE(window.create(L"probe", {10, 10}, {320, 200}));
  EXPECT_FALSE(IsWindowVisible(window.handle()));
  EXPECT_EQ(GetWindowLongW(window.handle(), GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  // WS_EX_WINDOWEDGE may be added by the system to an overlapped window, so it is masked out; any
  // other extended style fails.
  EXPECT_EQ(GetWindowLongW(window.handle(), GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
  // The class style must be exactly these two bits, so the window repaints whole when resized in
  // either direction.
  EXPECT_EQ(GetClassLongPtrW(window.handle(), GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));

  window.show();
  EXPECT_TRUE(IsWindowVisible(window.handle()));
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window.handle(), &placement);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

// The class is shared by every window and unregistered only when the last is destroyed: after the
// inner window goes it remains, after the outer one it is gone.
TEST(Win32Window, ClassLivesAsLongAsAnyWindow) {
  std::wstring name;
  {
    RecordingWindow first;
    ASSERT_TRUE(first.create(L"first", {10, 10}, {200, 100}));
    name = className(first.handle());
    {
      RecordingWindow second;
      ASSERT_TRUE(second.create(L"second", {20, 20}, {200, 100}));
      EXPECT_EQ(className(second.handle()), name);
    }
    EXPECT_TRUE(classRegistered(name)) << "one window is still alive";
  }
  EXPECT_FALSE(classRegistered(name));

  // And it comes back for the next window.
  RecordingWindow again;
  ASSERT_TRUE(again.create(L"again", {10, 10}, {200, 100}));
  EXPECT_TRUE(classRegistered(name));
}

TEST(Win32Window, FailingOnCreateFailsCreation) {
  RecordingWindow window;
  window.createResult = false;
  EXPECT_FALSE(window.create(L"refused", {10, 10}, {200, 100}));
  EXPECT_FALSE(IsWindowVisible(window.handle()));
}

TEST(Win32Window, ContentWindowFillsTheClientAreaAndFollowsIt) {
  RecordingWindow window;
  ASSERT_TRUE(window.create(L"host", {10, 10}, {400, 300}));
  // Made as a message-only child, so the checks below show that setContentWindow moved it under
  // the host window and sized it to the client area.
  HWND content = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(content, nullptr);

  window.setContentWindow(content);
  EXPECT_EQ(GetParent(content), window.handle());
  RECT client = window.clientArea();
  RECT frame{};
  GetClientRect(content, &frame);
  EXPECT_EQ(frame.right, client.right);
  EXPECT_EQ(frame.bottom, client.bottom);

  // Grows the outer window from 400x300 to 700x500; the content window must follow the new client
  // size.
  SetWindowPos(window.handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  client = window.clientArea();
  GetClientRect(content, &frame);
  EXPECT_GT(client.right, 400);
  EXPECT_EQ(frame.right, client.right);
  EXPECT_EQ(frame.bottom, client.bottom);
}

TEST(Win32Window, ActivationGivesTheContentWindowTheFocus) {
  RecordingWindow window;
  ASSERT_TRUE(window.create(L"host", {10, 10}, {400, 300}));
  window.show();
  HWND content = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  window.setContentWindow(content);
  EXPECT_EQ(GetFocus(), content);

  // Takes focus off the content window, so the later WM_ACTIVATE alone must bring it back.
  SetFocus(window.handle());
  ASSERT_EQ(GetFocus(), window.handle());
  SendMessageW(window.handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), content);
}

TEST(Win32Window, TakesTheRectangleSuggestedForANewDpi) {
  RecordingWindow window;
  ASSERT_TRUE(window.create(L"host", {10, 10}, {400, 300}));
  RECT suggested{30, 40, 30 + 600, 40 + 450};
  // 144 DPI is 1.5 times 96; the suggested rectangle is 600x450 at (30, 40), and the window must
  // take it exactly.
  SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT outer{};
  GetWindowRect(window.handle(), &outer);
  EXPECT_EQ(outer.left, 30);
  EXPECT_EQ(outer.top, 40);
  EXPECT_EQ(outer.right - outer.left, 600);
  EXPECT_EQ(outer.bottom - outer.top, 450);
}

TEST(Win32Window, DestroyingTheWindowRunsOnDestroyAndQuitsOnlyWhenAsked) {
  // Runs once without and once with quit-on-close, since only the second must post WM_QUIT.
  for (const bool quitOnClose : {false, true}) {
    RecordingWindow window;
    ASSERT_TRUE(window.create(L"closing", {10, 10}, {200, 100}));
    window.setQuitOnClose(quitOnClose);
    const int before = window.destroyCalls;

    DestroyWindow(window.handle());

    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(window.destroyCalls, before + 1);
    // 99 is only a sentinel, so reading 0 afterwards proves quitPosted wrote the exit value.
    WPARAM exitValue = 99;
    EXPECT_EQ(quitPosted(&exitValue), quitOnClose);
    if (quitOnClose) {
      EXPECT_EQ(exitValue, 0u);
    }
  }
}

// Sets the current user's light-theme value for one test and restores it afterwards.
class TitleBarTheme : public ::testing::Test {
 protected:
  // Saves the current value, if any, so TearDown can put it back or remove the one the test wrote.
  void SetUp() override {
    DWORD size = sizeof(saved_);
    hadValue_ = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                             &saved_, &size) == ERROR_SUCCESS;
  }
  void TearDown() override {
    if (hadValue_) {
      setLightTheme(saved_);
    } else {
      removeLightTheme();
    }
  }

  static void setLightTheme(DWORD value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_DWORD, &value,
                              sizeof(value)),
              ERROR_SUCCESS);
  }
  // Stores the value as a string rather than the DWORD it is read as.
  static void setLightThemeText(const wchar_t* text) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_SZ, text,
                              static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  static void removeLightTheme() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue); }

 private:
  DWORD saved_ = 0;
  bool hadValue_ = false;
};

TEST_F(TitleBarTheme, DarkWhenAppsDoNotUseTheLightTheme) {
  const struct {
    DWORD lightTheme;
    BOOL dark;
  } cases[] = {{0, TRUE}, {1, FALSE}, {2, FALSE}};
  for (const auto& c : cases) {
    setLightTheme(c.lightTheme);
    RecordingWindow window;
    ASSERT_TRUE(window.create(L"themed", {10, 10}, {200, 100}));
    EXPECT_EQ(darkTitleBar(window.handle()), std::optional<BOOL>(c.dark)) << "AppsUseLightTheme " << c.lightTheme;
  }
}

TEST_F(TitleBarTheme, KeepsTheSystemDefaultWhenTheValueCannotBeRead) {
  removeLightTheme();
  RecordingWindow missing;
  ASSERT_TRUE(missing.create(L"missing", {10, 10}, {200, 100}));
  // A missing value and a string value must both give nullopt rather than a dark or light setting.
  EXPECT_EQ(darkTitleBar(missing.handle()), std::nullopt);

  setLightThemeText(L"0");
  RecordingWindow wrongType;
  ASSERT_TRUE(wrongType.create(L"wrong type", {10, 10}, {200, 100}));
  EXPECT_EQ(darkTitleBar(wrongType.handle()), std::nullopt);
}

TEST_F(TitleBarTheme, FollowsAColourChangeWhileRunning) {
  setLightTheme(1);
  RecordingWindow window;
  ASSERT_TRUE(window.create(L"themed", {10, 10}, {200, 100}));
  EXPECT_EQ(darkTitleBar(window.handle()), std::optional<BOOL>(FALSE));

  setLightTheme(0);
  // The colour-change message must make the window read the value again, in both directions.
  SendMessageW(window.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_EQ(darkTitleBar(window.handle()), std::optional<BOOL>(TRUE));

  setLightTheme(1);
  SendMessageW(window.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_EQ(darkTitleBar(window.handle()), std::optional<BOOL>(FALSE));
}

}  // namespace
}  // namespace mirabo::host
