// Accessible interfaces for the program's own top-level widgets.
#include "ui/accessibility.hpp"

#include <QAccessibleWidget>
#include <QWidget>

namespace velquira::ui {
namespace {

// Qt describes a plain top-level QWidget as a client area ("filler" on Linux), which Orca does
// not announce as a window. A window class derived straight from QWidget is one of ours;
// tooltips, menus and dialogs derive from other widgets and keep Qt's own description.
QAccessibleInterface* plainWindowAsWindow(const QString& className, QObject* object) {
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()) ||
        object->metaObject()->superClass() != &QWidget::staticMetaObject) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow()) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void exposeWindowsAsWindows() {
    QAccessible::installFactory(plainWindowAsWindow);
}

}  // namespace velquira::ui
