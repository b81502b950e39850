// Accessibility roles for plain widgets that act as buttons or images.
#pragma once

#include <QAccessible>
#include <QWidget>

namespace mirabo::engine {

// Makes assistive technology announce `widget` with `role` and `label`, and, for buttons,
// lets it press the widget (a tap) through the "press" action.
void setAccessibleRole(QWidget* widget, QAccessible::Role role, const QString& label);

}  // namespace mirabo::engine
