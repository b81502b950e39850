/*
 * Implements the watcher over one Xlib connection. The constructor subscribes to substructure
 * notifications on the root window, so MapNotify events for its children queue up until
 * newlyMapped drains them. viewable ignores events and queries the window tree as it stands now.
 * describe fills in the name and size for both, and requestClose sends the standard close-request
 * client message.
 */
#include "x11_watcher.h"

#include <X11/Xutil.h>

#include <stdexcept>

namespace mirabo::testing {

X11Watcher::X11Watcher() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("no X display");
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // The round trip makes the subscription take effect on the server before the constructor
  // returns, so a window mapped by a process started right afterwards is not missed.
  XSync(display_, False);
}

X11Watcher::~X11Watcher() { XCloseDisplay(display_); }

MappedWindow X11Watcher::describe(Window window) {
  // Name stays empty and size stays 0 x 0 if the queries below fail.
  MappedWindow out{window, {}, 0, 0};
  char* name = nullptr;
  if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
    out.name = name;
    XFree(name);
  }
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) != 0) {
    out.width = attributes.width;
    out.height = attributes.height;
  }
  return out;
}

std::vector<MappedWindow> X11Watcher::newlyMapped() {
  std::vector<MappedWindow> out;
  // Waits for the server so that every event it has sent up to now is queued before XPending
  // counts them.
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // The root's substructure mask also reports maps of windows elsewhere; only those whose event
    // window is the root, that is top-level windows, are kept.
    if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display_)) continue;
    MappedWindow window = describe(event.xmap.window);
    if (!window.name.empty()) out.push_back(window);
  }
  return out;
}

std::vector<MappedWindow> X11Watcher::viewable(const std::string& name) {
  std::vector<MappedWindow> out;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return out;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Skips children whose attributes cannot be read and those that are not viewable, such as
    // unmapped windows.
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
    MappedWindow window = describe(children[i]);
    if (window.name == name) out.push_back(window);
  }
  if (children != nullptr) XFree(children);
  return out;
}

void X11Watcher::requestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // WM_DELETE_WINDOW in the first data word, under message type WM_PROTOCOLS, is what a client
  // reads as a request to close.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace mirabo::testing
