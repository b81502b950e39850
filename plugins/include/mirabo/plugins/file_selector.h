// The file selector's channel: the platform's open-file and save-file dialogs.
//
//   "openFile"    {"title": string?, "filters": [string]?}                    -> path or null
//   "getSavePath" {"title": string?, "suggestedName": string?, "filters": [string]?} -> path or null
//
// Filters are Qt name filters such as "Images (*.png *.jpg)". Null means the user cancelled.
#pragma once

namespace mirabo::plugins {
inline constexpr const char* kFileSelectorChannel = "mirabo/file_selector";
}
