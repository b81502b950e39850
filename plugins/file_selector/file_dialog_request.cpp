/*
 * Turns an openFile or getSavePath call into a dialog request, reading an optional title, filters
 * and, for saving, a suggested name from a map argument. Each reader keeps the default when a key
 * is absent or null and returns false on a wrong type, which fails the whole request.
 */
#include "file_dialog_request.h"

namespace mirabo::plugins {
namespace {

using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;

const EncodableValue* member(const EncodableMap& map, const char* key) {
  // Linear search in which keys that are not text are skipped and the first matching key wins.
  for (const auto& [k, v] : map) {
    if (const auto* name = k.getIf<std::string>(); name != nullptr && *name == key) return &v;
  }
  return nullptr;
}

// Absent or null gives the default; any other type than text is a malformed request.
bool readText(const EncodableMap& map, const char* key, QString& out) {
  const EncodableValue* value = member(map, key);
  if (value == nullptr || value->isNull()) return true;
  const auto* text = value->getIf<std::string>();
  if (text == nullptr) return false;
  out = QString::fromStdString(*text);
  return true;
}

bool readTexts(const EncodableMap& map, const char* key, QStringList& out) {
  const EncodableValue* value = member(map, key);
  if (value == nullptr || value->isNull()) return true;
  const auto* list = value->getIf<EncodableList>();
  if (list == nullptr) return false;
  for (const auto& item : *list) {
    const auto* text = item.getIf<std::string>();
    // One non-text item, as in ["*.mp3", 3], rejects the whole list.
    if (text == nullptr) return false;
    out << QString::fromStdString(*text);
  }
  return true;
}

}  // namespace

std::optional<FileDialogRequest> FileDialogRequest::fromCall(const engine::MethodCall& call) {
  FileDialogRequest request;
  if (call.method == "openFile") {
    request.mode = QFileDialog::AcceptOpen;
  } else if (call.method == "getSavePath") {
    request.mode = QFileDialog::AcceptSave;
  } else {
    return std::nullopt;
  }
  static const EncodableMap kNoArguments;
  // Null arguments count as an empty map; any other type that is not a map leaves map null and
  // rejects the call.
  const auto* map = call.arguments.isNull() ? &kNoArguments : call.arguments.getIf<EncodableMap>();
  if (map == nullptr || !readText(*map, "title", request.title) || !readTexts(*map, "filters", request.filters) ||
      (request.mode == QFileDialog::AcceptSave && !readText(*map, "suggestedName", request.suggestedName))) {
    return std::nullopt;
  }
  return request;
}

}  // namespace mirabo::plugins
