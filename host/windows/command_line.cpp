/*
 * Splits the process's command line by the shell's rules and hands each argument on in UTF-8. The
 * conversion runs in two passes: one measures the output, one fills it.
 */
#include "command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace mirabo::host {

std::vector<std::string> commandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) {
    return {};
  }
  std::vector<std::string> result;
  // The first entry is the program name, which the application module never sees.
  for (int i = 1; i < count; ++i) {
    result.push_back(utf8FromUtf16(arguments[i]));
  }
  LocalFree(arguments);
  return result;
}

std::string utf8FromUtf16(const wchar_t* text) {
  if (text == nullptr) {
    return {};
  }
  const int inputLength = static_cast<int>(std::wcslen(text));
  // Passing the length rather than -1 leaves out the terminator, so the result carries no trailing
  // null.
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, inputLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    return {};
  }
  std::string result(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, inputLength, result.data(), length, nullptr,
                          nullptr) == 0) {
    return {};
  }
  return result;
}

}  // namespace mirabo::host
