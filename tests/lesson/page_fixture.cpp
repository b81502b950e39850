#include "page_fixture.h"

#include "event_loop.h"

namespace mirabo::testing {

PageFixture::PageFixture() {
  navigator->resize(800, 600);
  navigator->show();
  navigator->setRoot(new engine::Page);
}

// Pages still on the stack end with the navigator; their deferred deletions run here.
PageFixture::~PageFixture() {
  navigator.reset();
  pump(50ms);
}

}  // namespace mirabo::testing
