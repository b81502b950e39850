// What a web view page shows in its body: exactly one of its error text, the web view's
// display element, or a centred progress indicator.
#pragma once

#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace mirabo::plugins {
class WebViewController;
}

namespace mirabo::app {

class WebViewBody : public QWidget {
  Q_OBJECT
 public:
  WebViewBody(QColor textColor, QColor progressColor, QWidget* parent = nullptr);

  // The error text when there is one; otherwise the display element when the instance is
  // initialised; otherwise the progress indicator.
  void rebuild(const std::optional<QString>& errorText, plugins::WebViewController* controller);

  // The widget shown now.
  QWidget* shown() const;
  QLabel* errorLabel() const { return error_; }
  QWidget* progressIndicator() const { return progress_; }

 private:
  QStackedLayout* layers_;
  QLabel* error_;
  QWidget* progress_;
};

}  // namespace mirabo::app
