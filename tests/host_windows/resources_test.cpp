// The resources built into mirabo.exe: icon 101, the application manifest and the version
// block, read back from the file with the system's own resource and version calls.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_process.h"

namespace mirabo::host {
namespace {

using testing::hostProgram;

class HostResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded only as a data file and image resource, so the program's resources can be read
    // without running any of its code.
    module_ = LoadLibraryExW(hostProgram().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // An assertion in SetUp stops the test, and TearDown still runs.
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }

  HMODULE module_ = nullptr;
};

TEST_F(HostResources, HasIcon101) {
  EXPECT_NE(FindResourceW(module_, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)), nullptr);  // RT_GROUP_ICON
  // Loading a 32 by 32 image of the group shows that the icon data itself is usable, not just the
  // group entry.
  HANDLE icon = LoadImageW(module_, MAKEINTRESOURCEW(101), IMAGE_ICON, 32, 32, 0);
  ASSERT_NE(icon, nullptr);
  DestroyIcon(static_cast<HICON>(icon));
}

TEST_F(HostResources, ManifestAsksForTheInvokersLevelPerMonitorDpiAndWindows10) {
  // The manifest is resource 1 of type 24.
  HRSRC resource = FindResourceW(module_, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr);
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, resource)));
  // The resource is not null-terminated, so its length comes from SizeofResource.
  const std::string manifest(data, SizeofResource(module_, resource));
  // Substring checks: only these exact fragments must appear, wherever they are in the manifest.
  for (const char* expected : {R"(level="asInvoker")", R"(uiAccess="false")", ">PerMonitorV2</dpiAwareness>",
                               R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)"}) {
    EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
  }
}

TEST_F(HostResources, VersionBlockNamesTheProgram) {
  const std::wstring path = hostProgram().wstring();
  // Two steps: first the size of the version block, then the block read into a buffer of that
  // size.
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &length));
  // Exactly one translation entry: a language and a code page.
  ASSERT_EQ(length, sizeof(Translation));
  EXPECT_EQ(translation->language, 0x0409);
  EXPECT_EQ(translation->codePage, 0x04E4);

  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {
      {L"FileDescription", L"mirabo"}, {L"InternalName", L"mirabo"},     {L"ProductName", L"mirabo"},
      {L"OriginalFilename", L"mirabo.exe"}, {L"FileVersion", L"2.0.2+5"}, {L"ProductVersion", L"2.0.2+5"},
      {L"CompanyName", L"Mirabo"},
  };
  for (const auto& s : strings) {
    wchar_t* value = nullptr;
    // 040904e4 is the language and the code page above written as eight hex digits; it selects
    // that translation's string table.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + s.name;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) << s.name;
    // The value points into the block, so it is used only while the block exists.
    EXPECT_EQ(std::wstring(value), s.value) << s.name;
  }
}

}  // namespace
}  // namespace mirabo::host
