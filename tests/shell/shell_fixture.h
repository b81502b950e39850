// A running engine for the shell's pages: the asset set of the source tree, the recording
// audio service, a manual clock, a scripted pack manager and a navigator on screen.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <mirabo/engine/binding.h>
#include <mirabo/engine/navigator.h>

#include "event_loop.h"
#include "manual_clock.h"
#include "recording_audio_player.h"
#include "scripted_pack_manager.h"
#include "shell/mirabo_home_page.h"

namespace mirabo::testing {

// The players of a home page that is the first page a test makes.
inline constexpr int kHello = 0;
inline constexpr int kMusic = 1;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  app::ShellServices services() { return {packs.ensurePack(), clock.delay()}; }
  // Puts a home page at the bottom of the stack and lets its set-up run.
  app::MiraboHomePage* showHome(std::optional<QString> sharedAssetDirectory = std::nullopt);
  // Taps a widget of the top route found by object name.
  void tap(const char* objectName);
  // Taps the top route's barrier, beside a dialog.
  void tapBarrier();
  // Moves the manual clock and lets the resumed work run.
  void advance(std::chrono::milliseconds step);

  engine::Binding binding{MIRABO_SOURCE_DIR};
  std::shared_ptr<RecordingAudioService> audio = std::make_shared<RecordingAudioService>();
  ManualClock clock;
  ScriptedPackManager packs;
  std::unique_ptr<engine::Navigator> navigator = std::make_unique<engine::Navigator>();
};

}  // namespace mirabo::testing
