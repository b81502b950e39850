// One request of the file selector's channel, turned into a dialog's settings.
#pragma once

#include <optional>

#include <QFileDialog>
#include <QStringList>

#include <mirabo/engine/standard_codec.h>

namespace mirabo::plugins {

struct FileDialogRequest {
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QString title;
  QString suggestedName;
  QStringList filters;

  // None for a method the channel does not offer or arguments of the wrong shape.
  static std::optional<FileDialogRequest> fromCall(const engine::MethodCall& call);
};

}  // namespace mirabo::plugins
