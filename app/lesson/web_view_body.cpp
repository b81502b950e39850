/*
 * Stacks a progress page and an error label in one QStackedLayout, and on each rebuild shows the
 * error, the controller's view, or the progress page. The web view's widget joins the stack the
 * first time it is shown and stays in it.
 */
#include "web_view_body.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <mirabo/plugins/web_view.h>

#include "circular_progress_indicator.h"

namespace mirabo::app {

WebViewBody::WebViewBody(QColor textColor, QColor progressColor, QWidget* parent)
    : QWidget(parent), layers_(new QStackedLayout(this)), error_(new QLabel), progress_(new QWidget) {
  layers_->setContentsMargins(0, 0, 0, 0);
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  QPalette palette = error_->palette();
  palette.setColor(QPalette::WindowText, textColor);
  error_->setPalette(palette);
  auto* centre = new QVBoxLayout(progress_);
  centre->addWidget(new CircularProgressIndicator(progressColor), 0, Qt::AlignCenter);
  layers_->addWidget(progress_);
  layers_->addWidget(error_);
}

void WebViewBody::rebuild(const std::optional<QString>& errorText, plugins::WebViewController* controller) {
  if (errorText) {
    error_->setText(*errorText);
    layers_->setCurrentWidget(error_);
    return;
  }
  // A controller that is not yet initialised counts as having no view.
  QWidget* view = controller != nullptr && controller->isInitialized() ? controller->view() : nullptr;
  if (view == nullptr) {
    layers_->setCurrentWidget(progress_);
    return;
  }
  // indexOf keeps later rebuilds from adding the same view again.
  if (layers_->indexOf(view) < 0) layers_->addWidget(view);
  layers_->setCurrentWidget(view);
}

QWidget* WebViewBody::shown() const { return layers_->currentWidget(); }

}  // namespace mirabo::app
