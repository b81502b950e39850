// The application's own asset set: files shipped in the data directory's asset folder.
#pragma once

#include <optional>

#include <QString>

namespace mirabo::engine {

class AssetSet {
 public:
  explicit AssetSet(QString root);

  const QString& root() const { return root_; }
  // The file of an asset name such as "assets/x.png"; none for a name that would leave the
  // asset folder (absolute, or with "." or ".." segments).
  std::optional<QString> path(const QString& name) const;
  // Registers every font file of the set's "assets/fonts" folder with the application.
  void registerFonts() const;

 private:
  QString root_;
};

}  // namespace mirabo::engine
