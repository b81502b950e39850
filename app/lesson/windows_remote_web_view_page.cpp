/*
 * Loads one address into its own web view under a black bar with a drawn back arrow. The
 * constructor lays out the bar and the body and shows the body's first state. setUp then starts
 * initialize, which brings up the web view, navigates, and rebuilds the body either with the
 * loaded controller or with an error text. dispose releases the controller. After each await,
 * initialize checks that the page still exists and is mounted.
 */
#include "windows_remote_web_view_page.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <mirabo/engine/accessibility.h>
#include <mirabo/engine/async.h>
#include <mirabo/engine/navigator.h>

#include "lesson/web_view_body.h"
#include "lesson/web_view_service.h"

namespace mirabo::app {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kAppBarHeight = 56;
constexpr int kArrowButtonSize = 48;

// The app bar's standard back arrow: a 24-pixel arrow pointing left, centred in a 48-pixel
// square, in the bar's foreground colour.
class BackArrowButton : public QAbstractButton {
 public:
  explicit BackArrowButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kArrowButtonSize, kArrowButtonSize);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Back"));
    engine::setAccessibleRole(this, QAccessible::Button, QStringLiteral("Back"));
  }

 protected:
  // The arrow is drawn about the centre: a 16-pixel shaft from +8 to -8, and a head of two strokes
  // meeting at the left tip, each reaching 7 pixels to the right and 7 up or down.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QPointF c = QRectF(rect()).center();
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(8, 0));
    arrow.lineTo(c + QPointF(-8, 0));
    arrow.moveTo(c + QPointF(-1, -7));
    arrow.lineTo(c + QPointF(-8, 0));
    arrow.lineTo(c + QPointF(-1, 7));
    painter.drawPath(arrow);
  }
};

// The layout makes the bar the parent of `leading`. The 4-pixel left margin and the trailing
// stretch keep the button at the left edge, centred vertically.
QWidget* blackAppBar(QAbstractButton* leading) {
  auto* bar = new QWidget;
  bar->setFixedHeight(kAppBarHeight);
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, Qt::black);
  bar->setPalette(palette);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 0, 0);
  row->addWidget(leading, 0, Qt::AlignVCenter);
  row->addStretch(1);
  return bar;
}

}  // namespace

WindowsRemoteWebViewPage::WindowsRemoteWebViewPage(QString url)
    : url_(std::move(url)),
      controller_(createWebViewController()),
      body_(new WebViewBody(Qt::white, Qt::white)),
      backArrow_(new BackArrowButton(nullptr)) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(blackAppBar(backArrow_));
  column->addWidget(body_, 1);
  // The pop happens only while the page is mounted, so a click arriving after the page has left
  // the navigator does nothing.
  connect(backArrow_, &QAbstractButton::clicked, this, [this] {
    if (mounted()) navigator()->pop();
  });
  // Shows the body before initialization, with no error text and a controller that has not been
  // started yet.
  rebuild();
}

WindowsRemoteWebViewPage::~WindowsRemoteWebViewPage() = default;

void WindowsRemoteWebViewPage::setUp() { engine::unawaited(initialize()); }

void WindowsRemoteWebViewPage::dispose() {
  if (controller_) controller_->dispose();
}

void WindowsRemoteWebViewPage::rebuild() { body_->rebuild(errorText_, controller_.get()); }

// Each step waits for the one before; once the page has gone, nothing more is done.
QCoro::Task<> WindowsRemoteWebViewPage::initialize() {
  // The QPointer becomes null if the page is deleted while a step is suspended, so `gone` can be
  // checked after each await without touching a freed page.
  QPointer<WindowsRemoteWebViewPage> self(this);
  const auto gone = [self] { return !self || !self->mounted(); };
  plugins::WebViewController* controller = controller_.get();
  try {
    auto start = startWebView(controller, kOpaqueBlack, gone);
    if (!co_await std::move(start)) co_return;
    auto navigate = controller->loadUrl(url_);  // not inside the awaited expression: see the lesson page
    co_await std::move(navigate);
    if (gone()) co_return;
    rebuild();
  } catch (const plugins::WebViewException& error) {
    if (gone()) co_return;
    errorText_ = error.message() ? QString::fromStdString(*error.message()) : QStringLiteral("Could not load video.");
    rebuild();
  }
}

}  // namespace mirabo::app
