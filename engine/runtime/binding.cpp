/*
 * Keeps the running binding in a file-level pointer that the constructor sets and the destructor
 * clears, so instance() and exists() reach it from anywhere. A view is attached first; runApp then
 * gives that view the application's locale, a palette built from its colour scheme and its title,
 * and lays a navigator over it with the home page as root.
 */
#include <mirabo/engine/binding.h>

#include <QApplication>
#include <QVBoxLayout>

#include "root_view.h"

namespace mirabo::engine {
namespace {
// The binding most recently constructed; null when none is alive.
Binding* current = nullptr;

QPalette paletteFor(const ColorScheme& s) {
  QPalette p;
  p.setColor(QPalette::Window, s.surface);
  p.setColor(QPalette::WindowText, s.onSurface);
  p.setColor(QPalette::Base, s.surface);
  p.setColor(QPalette::AlternateBase, s.surfaceVariant);
  p.setColor(QPalette::Text, s.onSurface);
  p.setColor(QPalette::Button, s.surface);
  p.setColor(QPalette::ButtonText, s.primary);
  p.setColor(QPalette::Highlight, s.primary);
  p.setColor(QPalette::HighlightedText, s.onPrimary);
  p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
  p.setColor(QPalette::ToolTipBase, s.inverseSurface);
  p.setColor(QPalette::ToolTipText, s.onInverseSurface);
  p.setColor(QPalette::Mid, s.outline);
  return p;
}
}  // namespace

Binding::Binding(QString assetsPath) : assets_(std::move(assetsPath)) { current = this; }

void Binding::attachView(RootView* view) { view_ = view; }

Binding::~Binding() {
  // Observers hear detached before the binding goes.
  lifecycle_.update(AppLifecycleState::detached);
  if (current == this) current = nullptr;
}

Binding& Binding::instance() {
  // Asking for the binding when none exists ends the process through qFatal.
  if (current == nullptr) qFatal("The engine is not running");
  return *current;
}

bool Binding::exists() { return current != nullptr; }

QWidget* Binding::view() const { return view_; }

void Binding::publish(const std::string& name, std::shared_ptr<void> service) {
  services_[name] = std::move(service);
}

void Binding::runApp(AppConfig config) {
  // Only the first call takes effect; later configurations are ignored.
  if (app_) return;
  app_ = std::make_unique<AppConfig>(std::move(config));
  // The default locale is set even when no view is attached.
  QLocale::setDefault(app_->locale);
  if (!view_) return;  // a binding without a view (tests) keeps the root's settings only
  view_->setLocale(app_->locale);
  view_->setPalette(paletteFor(app_->colorScheme));
  view_->setAccessibleName(app_->title);
  auto* navigator = new Navigator(view_);
  auto* layout = new QVBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator);
  navigator_ = navigator;
  navigator->show();
  navigator->setRoot(app_->home());
  // The view is told only after setRoot has handed the home page to the navigator.
  view_->rootInstalled();
}

}  // namespace mirabo::engine
