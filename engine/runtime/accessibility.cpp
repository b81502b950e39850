/*
 * Gives widgets an assistive-technology role by tagging them with a dynamic property that a Qt
 * accessibility factory reads back. setAccessibleRole installs the factory on its first call and
 * stores the role and the label. When Qt asks for an interface, the factory builds a RoleInterface
 * for any tagged widget, and for the Button role the press action becomes a synthetic left click.
 */
#include <mirabo/engine/accessibility.h>

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace mirabo::engine {
namespace {

constexpr const char* kRoleProperty = "miraboAccessibleRole";

class RoleInterface : public QAccessibleWidget {
 public:
  RoleInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QStringList actionNames() const override {
    return role() == QAccessible::Button ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    // Other actions, and any action on a widget whose role is not Button, fall back to the default
    // widget handling.
    if (name != pressAction() || role() != QAccessible::Button) return QAccessibleWidget::doAction(name);
    // A press from assistive technology is a tap in the middle of the widget.
    const QPointF centre = QRectF(widget()->rect()).center();
    // Press then release are sent synchronously, so the widget sees one complete click at its
    // centre, e.g. (50, 20) for a 100×40 widget.
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget()->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget()->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &press);
    QCoreApplication::sendEvent(widget(), &release);
  }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  // Untagged widgets get null, so this factory leaves them to Qt's other interfaces.
  return role.isValid() ? new RoleInterface(widget, static_cast<QAccessible::Role>(role.toInt())) : nullptr;
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role, const QString& label) {
  // The function-local static installs the factory once, on the first call only.
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  widget->setAccessibleName(label);
}

}  // namespace mirabo::engine
