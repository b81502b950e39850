/*
 * Builds the project every host runs: fixed file names inside one data directory, plus the
 * entry-point arguments, which are moved in rather than copied.
 */
#include <mirabo/engine/embedding.h>

namespace mirabo::engine::embedding {

EngineProject projectFromDataDirectory(const std::filesystem::path& dataDirectory,
                                       std::vector<std::string> arguments) {
  EngineProject project;
  project.assetsPath = dataDirectory / std::string(kAssetDirectoryName);
  project.icuDataPath = dataDirectory / "icudtl.dat";
  project.modulePath = dataDirectory / "app.so";
  project.entrypointArguments = std::move(arguments);
  return project;
}

}  // namespace mirabo::engine::embedding
