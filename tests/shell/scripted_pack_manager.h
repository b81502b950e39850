// A test double of the content-pack manager's ensurePack: the test answers each request,
// fails it or sends progress reports, whenever it likes.
#pragma once

#include <exception>
#include <vector>

#include <mirabo/engine/async.h>

#include "shell/shell_services.h"

namespace mirabo::testing {

class ScriptedPackManager {
 public:
  app::ShellServices::EnsurePack ensurePack() {
    return [this](QString packId, app::AssetPackManager::OnProgress onProgress) {
      requests.push_back(packId);
      onProgress_ = std::move(onProgress);
      answers_.emplace_back();
      return answers_.back().wait();
    };
  }
  ~ScriptedPackManager() { failAll(); }

  // Calls the progress callback of the latest request.
  void report(double progress, const QString& message) { onProgress_(requests.back(), progress, message); }
  // Answers the latest request.
  void answer(const QString& entryFile) { answers_.back().complete(entryFile); }
  template <typename E>
  void fail(E error) {
    answers_.back().fail(std::make_exception_ptr(std::move(error)));
  }
  // Ends every request still waiting, so no waiter is left behind.
  void failAll() {
    for (auto& answer : answers_) answer.fail(std::make_exception_ptr(std::runtime_error("test over")));
  }

  std::vector<QString> requests;

 private:
  app::AssetPackManager::OnProgress onProgress_;
  std::vector<engine::Completer<QString>> answers_;
};

}  // namespace mirabo::testing
