/*
 * Appends one line to the file named by the log variable, opening and closing it for each line; an
 * unset or overlong path writes nothing.
 */
#include "test_log.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace mirabo::host::testing {

void testLog(std::string_view line) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(kTestLogVariable, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return;
  }
  FILE* file = _wfopen(path, L"ab");
  if (file == nullptr) {
    return;
  }
  const std::string text = std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace mirabo::host::testing
