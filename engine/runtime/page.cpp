/*
 * Tracks a page's mount state: mount stores the navigator and runs setUp, and unmount disposes the
 * page at most once.
 */
#include <mirabo/engine/page.h>

namespace mirabo::engine {

Page::Page(QWidget* parent) : QWidget(parent) {}

Page::~Page() = default;

void Page::mount(Navigator* navigator) {
  navigator_ = navigator;
  mounted_ = true;
  setUp();
}

void Page::unmount() {
  // The disposed_ guard makes a second unmount a no-op, so dispose() never runs twice.
  if (disposed_) return;
  mounted_ = false;
  disposed_ = true;
  dispose();
}

}  // namespace mirabo::engine
