// The page that shows one web address, in practice a video a lesson asked for, in its own
// web view on a black page under a black app bar whose back arrow closes it. Its documents
// get no bridge and their messages are not heard.
#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include <mirabo/engine/page.h>
#include <mirabo/plugins/web_view.h>

class QAbstractButton;

namespace mirabo::app {

class WebViewBody;

class WindowsRemoteWebViewPage : public engine::Page {
  Q_OBJECT
 public:
  // `url`: the absolute address to show, used exactly as given.
  explicit WindowsRemoteWebViewPage(QString url);
  ~WindowsRemoteWebViewPage() override;

  const QString& url() const { return url_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  WebViewBody* body() const { return body_; }
  QAbstractButton* backArrow() const { return backArrow_; }

 protected:
  void setUp() override;
  void dispose() override;

 private:
  QCoro::Task<> initialize();
  void rebuild();

  QString url_;
  std::unique_ptr<plugins::WebViewController> controller_;
  std::optional<QString> errorText_;
  WebViewBody* body_;
  QAbstractButton* backArrow_;
};

}  // namespace mirabo::app
