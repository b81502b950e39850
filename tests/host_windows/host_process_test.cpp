// The host program as a user meets it, run under Wine with the test engine: its window at
// several DPI settings, the moment it becomes visible, the arguments the application module
// gets, the plug-ins, the engine's first refusal of messages, the app channel with the
// system's own voice, and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host_process.h"
#include "test_engine.h"

namespace mirabo::host::testing {
namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kExitTimeoutMs = 30000;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void setUserDword(const wchar_t* key, const wchar_t* name, DWORD value) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof(value)), ERROR_SUCCESS);
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::ptrdiff_t position(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// Each test starts at 100 % with the light theme and leaves the prefix that way.
class HostProgram : public ::testing::Test {
 protected:
  void SetUp() override { resetSettings(); }
  void TearDown() override { resetSettings(); }

  static void resetSettings() {
    setUserDword(kDesktopKey, L"LogPixels", 96);
    setUserDword(kPersonalizeKey, L"AppsUseLightTheme", 1);
  }
};

TEST_F(HostProgram, ShowsItsWindowAfterTheFirstFrameAndExitsWithZeroWhenClosed) {
  setUserDword(kPersonalizeKey, L"AppsUseLightTheme", 0);
  // A shortcut asking for a maximised start: the window still opens in its normal state.
  HostProcess host({hostProgram(), {L"first", L"\"two words\"", L"ကြောင်"}, SW_SHOWMAXIMIZED, false});

  HWND window = host.waitForVisibleWindow(kStartTimeoutMs);
  ASSERT_NE(window, nullptr) << "no window became visible";

  EXPECT_EQ(windowTitle(window), L"mirabo");
  const RECT outer = outerRectangle(window);
  EXPECT_EQ(outer.left, 10);
  EXPECT_EQ(outer.top, 10);
  EXPECT_EQ(outer.right - outer.left, 1280);
  EXPECT_EQ(outer.bottom - outer.top, 720);
  EXPECT_EQ(showCommand(window), static_cast<UINT>(SW_SHOWNORMAL));
  EXPECT_EQ(darkTitleBar(window), std::optional<BOOL>(TRUE));

  // The engine sees every message first; what it claims never reaches the window.
  const UINT claimed = RegisterWindowMessageW(kClaimedMessageName);
  EXPECT_EQ(SendMessageW(window, claimed, 0, 0), kClaimedMessageResult);
  SendMessageW(window, WM_FONTCHANGE, 0, 0);

  // The colour setting changes while the program runs.
  setUserDword(kPersonalizeKey, L"AppsUseLightTheme", 1);
  SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_EQ(darkTitleBar(window), std::optional<BOOL>(FALSE));

  RECT client{};
  GetClientRect(window, &client);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(host.waitForExit(kExitTimeoutMs), std::optional<DWORD>(0));

  const auto log = host.log();
  // Hidden while the engine draws its first frame, shown by the frame callback.
  // The class brings the program's own icon and the standard arrow.
  EXPECT_TRUE(contains(log, "class of mirabo: icon 1, arrow cursor 1"));
  const auto drawn = position(log, "frame drawn, window visible 0");
  EXPECT_LT(position(log, "top-level window created: mirabo"), drawn);
  EXPECT_EQ(position(log, "top-level window shown: mirabo"), drawn + 1);
  EXPECT_EQ(position(log, "after the frame callback, window visible 1"), drawn + 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "top-level window shown: mirabo"), 1);

  EXPECT_TRUE(contains(log, "view created " + std::to_string(client.right) + "x" + std::to_string(client.bottom)));
  EXPECT_TRUE(contains(log, "engine created, assets data\\app_assets, module data\\app.so"));

  const std::vector<std::string> arguments = {"module started with 3 arguments", "module argument [first]",
                                              "module argument [two words]", "module argument [ကြောင်]"};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    EXPECT_EQ(position(log, arguments[i]) - position(log, arguments[0]), static_cast<std::ptrdiff_t>(i))
        << arguments[i];
  }

  const std::vector<std::string> registrations = {
      "registered audio_player with registrar audio_player",
      "registered file_selector with registrar file_selector",
      "registered push_messaging with registrar push_messaging",
      "registered web_view with registrar web_view",
  };
  for (std::size_t i = 0; i < registrations.size(); ++i) {
    EXPECT_EQ(position(log, registrations[i]) - position(log, registrations[0]), static_cast<std::ptrdiff_t>(i))
        << registrations[i];
  }
  EXPECT_LT(position(log, registrations.back()), position(log, "frame drawn, window visible 0"));

  EXPECT_TRUE(contains(log, "system fonts reloaded"));
  EXPECT_TRUE(contains(log, "engine destroyed"));
}

struct DpiCase {
  DWORD dpi;
  RECT expected;
};

class HostProgramAtDpi : public HostProgram, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(HostProgramAtDpi, ScalesTheWindowAndTruncates) {
  setUserDword(kDesktopKey, L"LogPixels", GetParam().dpi);
  HostProcess host({hostProgram(), {}, std::nullopt, false});

  HWND window = host.waitForVisibleWindow(kStartTimeoutMs);
  ASSERT_NE(window, nullptr) << "no window became visible";
  const RECT outer = outerRectangle(window);
  const RECT& expected = GetParam().expected;
  EXPECT_EQ(outer.left, expected.left);
  EXPECT_EQ(outer.top, expected.top);
  EXPECT_EQ(outer.right, expected.right);
  EXPECT_EQ(outer.bottom, expected.bottom);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(host.waitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Displays, HostProgramAtDpi,
                         ::testing::Values(DpiCase{120, {12, 12, 12 + 1600, 12 + 900}},
                                           DpiCase{192, {20, 20, 20 + 2560, 20 + 1440}}),
                         [](const ::testing::TestParamInfo<DpiCase>& test) {
                           return "Dpi" + std::to_string(test.param.dpi);
                         });

TEST_F(HostProgram, ExitsWithOneAndShowsNothingWhenTheEngineCannotStart) {
  // The program alone, without data\app.so beside it.
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::filesystem::path directory = std::filesystem::path(temporary) / L"mirabo_without_data";
  std::filesystem::create_directories(directory);
  const std::filesystem::path program = directory / L"mirabo.exe";
  std::filesystem::copy_file(hostProgram(), program, std::filesystem::copy_options::overwrite_existing);

  {
    HostProcess host({program, {}, std::nullopt, false});
    EXPECT_EQ(host.waitForVisibleWindow(kExitTimeoutMs), nullptr);
    EXPECT_EQ(host.waitForExit(kExitTimeoutMs), std::optional<DWORD>(1));
    const auto log = host.log();
    // The window existed, hidden, and went without ever being shown.
    EXPECT_TRUE(contains(log, "top-level window created: mirabo"));
    EXPECT_TRUE(contains(log, "top-level window destroyed: mirabo"));
    EXPECT_FALSE(contains(log, "top-level window shown: mirabo"));
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
      return line.rfind("view created", 0) == 0 || line.rfind("registered ", 0) == 0;
    }));
  }
  std::filesystem::remove_all(directory);
}

TEST_F(HostProgram, AnswersTheAppChannelWithTheSystemVoice) {
  HostProcess host({hostProgram(), {}, std::nullopt, true});
  HWND window = host.waitForVisibleWindow(kStartTimeoutMs);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(host.waitForLogLine("app reply saveImage: not implemented", kStartTimeoutMs));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(host.waitForExit(kExitTimeoutMs), std::optional<DWORD>(0));

  const auto log = host.log();
  for (const char* line : {"app reply empty: success", "app reply absent: success", "app reply number: success",
                           "app reply invalid: error INVALID_TEXT The speech text is invalid.",
                           "app reply closeApp: not implemented"}) {
    EXPECT_TRUE(contains(log, line)) << line;
  }
  // Wine's voice exists but cannot speak: Speak answers E_NOTIMPL.
  EXPECT_TRUE(contains(log, "app reply burmese: error TTS_FAILED Windows could not speak the text."));
}

}  // namespace
}  // namespace mirabo::host::testing
