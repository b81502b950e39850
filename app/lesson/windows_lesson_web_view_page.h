// The page that shows an installed lesson in a web view over the whole window, with a back
// button in the top-left corner. The lesson reaches the application through the bridge.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <mirabo/engine/method_channel.h>
#include <mirabo/engine/page.h>
#include <mirabo/plugins/web_view.h>

namespace mirabo::app {

class ImageButton;
class WebViewBody;

class WindowsLessonWebViewPage : public engine::Page {
  Q_OBJECT
 public:
  // `filePath`: the absolute path of the lesson's entry file.
  explicit WindowsLessonWebViewPage(QString filePath);
  ~WindowsLessonWebViewPage() override;

  const QString& filePath() const { return filePath_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  WebViewBody* body() const { return body_; }
  ImageButton* backButton() const { return backButton_; }

 protected:
  void setUp() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> initialize();
  QCoro::Task<> handleWebMessage(nlohmann::ordered_json value);
  QCoro::Task<> openVideo(QString payload);
  void rebuild();

  QString filePath_;
  std::unique_ptr<plugins::WebViewController> controller_;
  std::vector<std::unique_ptr<plugins::WebMessageSubscription>> subscriptions_;
  std::optional<QString> errorText_;
  engine::MethodChannel appChannel_;
  WebViewBody* body_;
  ImageButton* backButton_;
};

}  // namespace mirabo::app
