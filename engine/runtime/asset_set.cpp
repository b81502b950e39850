/*
 * Maps asset names to files under one root folder and registers every .ttf and .otf font found
 * under assets/fonts, including subfolders, with Qt.
 */
#include <mirabo/engine/asset_set.h>

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>

namespace mirabo::engine {

AssetSet::AssetSet(QString root) : root_(std::move(root)) {}

std::optional<QString> AssetSet::path(const QString& name) const {
  // Only relative forward-slash names pass: "img/a.png" maps under the root, while "img/../x",
  // "a//b" or "/x" yield nothing.
  if (name.isEmpty() || name.startsWith('/') || name.contains('\\')) return std::nullopt;
  const auto segments = name.split('/');
  for (const auto& segment : segments) {
    if (segment.isEmpty() || segment == "." || segment == "..") return std::nullopt;
  }
  return root_ + '/' + name;
}

void AssetSet::registerFonts() const {
  QDirIterator it(root_ + "/assets/fonts", {"*.ttf", "*.otf"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // A negative id means Qt refused the file; it is logged and the scan goes on.
    if (QFontDatabase::addApplicationFont(file) < 0) {
      qWarning().noquote() << "Font could not be registered: " + file;
    }
  }
}

}  // namespace mirabo::engine
