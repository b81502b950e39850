// A test double of dwmapi.dll, loaded in place of Wine's own (WINEDLLOVERRIDES=dwmapi=n):
// Wine accepts the immersive-dark-mode attribute but keeps nothing, so a test could never
// read back what the host set. This double keeps the attribute as a property of the window,
// where any process can read it with DwmGetWindowAttribute.
#include <windows.h>

#include <cstdint>

namespace {

// mingw's dwmapi.h predates the name of this attribute.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr wchar_t kDarkModeProperty[] = L"MiraboTestDwmImmersiveDarkMode";

// A property value of 0 means "never set", so the stored value is the flag plus one.
constexpr std::uintptr_t kStoredOffset = 1;

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND window, DWORD attribute,
                                                                       const void* value, DWORD size) {
  if (attribute != kImmersiveDarkModeAttribute || size != sizeof(BOOL) || value == nullptr) {
    return E_INVALIDARG;
  }
  const auto flag = static_cast<std::uintptr_t>(*static_cast<const BOOL*>(value) != FALSE);
  return SetPropW(window, kDarkModeProperty, reinterpret_cast<HANDLE>(flag + kStoredOffset)) ? S_OK : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DwmGetWindowAttribute(HWND window, DWORD attribute, void* value,
                                                                       DWORD size) {
  if (attribute != kImmersiveDarkModeAttribute || size != sizeof(BOOL) || value == nullptr) {
    return E_INVALIDARG;
  }
  const auto stored = reinterpret_cast<std::uintptr_t>(GetPropW(window, kDarkModeProperty));
  if (stored == 0) {
    // The attribute was never set on this window.
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  }
  *static_cast<BOOL*>(value) = static_cast<BOOL>(stored - kStoredOffset);
  return S_OK;
}
