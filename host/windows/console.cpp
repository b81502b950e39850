#include "console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

#include <mirabo/engine/embedding.h>

namespace mirabo::host {
namespace {

void openConsoleOutput(FILE* stream, int descriptor) {
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
    _dup2(_fileno(stdout), descriptor);
  }
}

}  // namespace

void createAndAttachConsole() {
  // A program started by double-click has neither: it runs without a console.
  if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent()) {
    return;
  }
  if (!AllocConsole()) {
    return;
  }
  openConsoleOutput(stdout, 1);
  openConsoleOutput(stderr, 2);
  std::ios::sync_with_stdio();
  engine::embedding::resyncOutputStreams();
}

}  // namespace mirabo::host
