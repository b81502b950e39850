/*
 * Serves the file selector channel. Each "openFile" or "getSavePath" call becomes a
 * FileDialogRequest, shown as a window-modal Qt file dialog. The call is answered from the
 * dialog's finished signal, after handle has returned. Other methods get notImplemented, and
 * arguments that fromCall rejects get a BAD_ARGUMENTS error.
 */
#include <memory>

#include <QApplication>
#include <QPointer>

#include <mirabo/engine/method_channel.h>
#include <mirabo/plugins/file_selector.h>
#include <mirabo/plugins/registration.h>

#include "file_dialog_request.h"
#include "file_selector_channel.h"

namespace mirabo::plugins {
namespace {

using engine::MethodCall;
using engine::MethodResult;

// Opens the dialog without a nested event loop; the call is answered when it closes.
void showDialog(const FileDialogRequest& request, std::unique_ptr<MethodResult> result) {
  auto* dialog = new QFileDialog(QApplication::activeWindow(), request.title);
  // The dialog frees itself once closed, and the connection below goes with it, since the dialog
  // is its context object.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(request.mode);
  // Any mode other than AcceptOpen lets the user name a file that does not exist yet.
  dialog->setFileMode(request.mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.filters.isEmpty()) dialog->setNameFilters(request.filters);
  if (!request.suggestedName.isEmpty()) dialog->selectFile(request.suggestedName);
  // Shared so the lambda can hold the result by copy, which keeps the call answerable after
  // showDialog has returned.
  std::shared_ptr<MethodResult> pending(std::move(result));
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, pending](int code) {
    const QStringList files = dialog->selectedFiles();
    // Only an accepted dialog with a selection gives a path. Any other close answers success with
    // no value, the null that means cancelled.
    if (code == QDialog::Accepted && !files.isEmpty()) {
      pending->success(files.first().toStdString());
    } else {
      pending->success();
    }
  });
  dialog->open();
}

void handle(const MethodCall& call, std::unique_ptr<MethodResult> result) {
  if (call.method != "openFile" && call.method != "getSavePath") {
    result->notImplemented();
    return;
  }
  const auto request = FileDialogRequest::fromCall(call);
  if (!request) {
    result->error("BAD_ARGUMENTS", "The file dialog arguments are malformed.");
    return;
  }
  showDialog(*request, std::move(result));
}

}  // namespace

std::shared_ptr<engine::MethodChannel> createFileSelectorChannel(engine::BinaryMessenger& messenger) {
  auto channel = std::make_shared<engine::MethodChannel>(messenger, kFileSelectorChannel);
  channel->setMethodCallHandler(handle);
  return channel;
}

void registerFileSelectorPlugin(engine::embedding::PluginRegistrar* registrar) {
  // The engine keeps the channel for as long as it runs.
  engine::embedding::registrarPublish(registrar, kFileSelectorPluginName,
                                      createFileSelectorChannel(*engine::embedding::registrarMessenger(registrar)));
}

}  // namespace mirabo::plugins
