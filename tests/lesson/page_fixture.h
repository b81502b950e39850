// A running engine without a host: a navigator in a window with an empty root page, and the
// host's side of the app channel as a test double.
#pragma once

#include <memory>

#include <QPointer>

#include <gtest/gtest.h>

#include <mirabo/engine/async.h>
#include <mirabo/engine/binding.h>
#include <mirabo/engine/navigator.h>

#include "app_channel_recorder.h"

namespace mirabo::testing {

class PageFixture : public ::testing::Test {
 protected:
  PageFixture();
  ~PageFixture() override;

  // Pushes `page` as the opener would, without waiting for it to be popped.
  template <typename P>
  QPointer<P> push(P* page) {
    engine::unawaited(navigator->push(page));
    return page;
  }
  QWidget* top() const { return navigator->topWidget(); }

  engine::Binding binding{"unused"};
  AppChannelRecorder app{binding.messenger()};
  std::unique_ptr<engine::Navigator> navigator = std::make_unique<engine::Navigator>();
};

}  // namespace mirabo::testing
