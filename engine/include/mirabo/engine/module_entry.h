// The entry point that the engine calls in the application module, on the GUI thread,
// with the entry-point arguments of the engine project.
#pragma once

inline constexpr const char* kDefaultModuleEntryPoint = "mirabo_module_main";

#define MIRABO_MODULE_ENTRY(argc, argv) \
  extern "C" __attribute__((visibility("default"))) void mirabo_module_main(int argc, const char* const* argv)

using MiraboModuleEntry = void (*)(int, const char* const*);
