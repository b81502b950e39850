// The running engine as the application module sees it: one per process.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QLocale>
#include <QPointer>
#include <QString>

#include <mirabo/engine/asset_set.h>
#include <mirabo/engine/lifecycle.h>
#include <mirabo/engine/navigator.h>
#include <mirabo/engine/qt_messenger.h>
#include <mirabo/engine/theme.h>

namespace mirabo::engine {

class RootView;

// What the application module installs as its root.
struct AppConfig {
  QString title;
  ColorScheme colorScheme;
  QLocale locale;
  std::chrono::milliseconds themeAnimationDuration{0};
  std::function<Page*()> home;
};

class Binding {
 public:
  explicit Binding(QString assetsPath);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  // The running engine's binding. Only valid while an engine runs.
  static Binding& instance();
  static bool exists();

  QtMessenger& messenger() { return messenger_; }
  const AssetSet& assets() const { return assets_; }
  Lifecycle& lifecycle() { return lifecycle_; }

  // Services published by plug-ins, found by name.
  void publish(const std::string& name, std::shared_ptr<void> service);
  template <typename T>
  std::shared_ptr<T> service(const std::string& name) const {
    auto it = services_.find(name);
    return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

  // Installs the application's root; its first page is `config.home()`.
  void runApp(AppConfig config);
  bool hasApp() const { return app_ != nullptr; }
  const AppConfig* app() const { return app_.get(); }
  Navigator* navigator() const { return navigator_; }
  QWidget* view() const;
  // Gives the binding the view that the application's root goes into.
  void attachView(RootView* view);

 private:
  QtMessenger messenger_;
  AssetSet assets_;
  Lifecycle lifecycle_;
  std::map<std::string, std::shared_ptr<void>> services_;
  std::unique_ptr<AppConfig> app_;
  QPointer<RootView> view_;
  QPointer<Navigator> navigator_;
};

}  // namespace mirabo::engine
