// What the test engine, the test module and the plug-in doubles saw, one line each, appended
// to the file named by MIRABO_TEST_ENGINE_LOG (nothing is written when it is unset). The
// tests read it back after the host program has ended.
#pragma once

#include <string_view>

namespace mirabo::host::testing {

inline constexpr wchar_t kTestLogVariable[] = L"MIRABO_TEST_ENGINE_LOG";

void testLog(std::string_view line);

}  // namespace mirabo::host::testing
