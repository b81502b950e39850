// The page fixture with the real Qt WebEngine backend published, and a host that answers
// speakWord with success.
#pragma once

#include "page_fixture.h"
#include "qt_web_view_controller.h"

namespace mirabo::testing {

class WebEngineFixture : public PageFixture {
 protected:
  WebEngineFixture() {
    binding.publish(std::string(plugins::kWebViewServiceName), std::make_shared<plugins::QtWebViewPlatform>());
    app.answers["speakWord"] = AppChannelRecorder::Answer::success;
  }
};

}  // namespace mirabo::testing
