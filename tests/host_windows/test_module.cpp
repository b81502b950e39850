// The application module that the test engine loads (built as data/app.so): it records the
// entry-point arguments it receives, in order.
#include <string>

#include "test_engine.h"
#include "test_log.h"

extern "C" __declspec(dllexport) void miraboTestModuleMain(int count, const char* const* arguments) {
  mirabo::host::testing::testLog("module started with " + std::to_string(count) + " arguments");
  for (int i = 0; i < count; ++i) {
    mirabo::host::testing::testLog(std::string("module argument [") + arguments[i] + "]");
  }
}
