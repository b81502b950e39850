// Watches the X server for top-level windows being mapped, from a connection of its own.
#pragma once

#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace mirabo::testing {

struct MappedWindow {
  Window id;
  std::string name;
  int width;
  int height;
};

class X11Watcher {
 public:
  X11Watcher();
  ~X11Watcher();
  X11Watcher(const X11Watcher&) = delete;
  X11Watcher& operator=(const X11Watcher&) = delete;

  // Reads the events that have arrived; returns the top-level windows mapped since the
  // last call that have a name (the window manager's and toolkit helpers' have none).
  std::vector<MappedWindow> newlyMapped();
  // Top-level windows that are on screen now and carry `name`.
  std::vector<MappedWindow> viewable(const std::string& name);
  // Asks `window` to close, as a window manager's close button does.
  void requestClose(Window window);

 private:
  MappedWindow describe(Window window);
  Display* display_;
};

}  // namespace mirabo::testing
