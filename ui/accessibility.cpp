// Accessible interfaces for the program's own top-level widgets.
#include "ui/accessibility.hpp"

#include <QAccessibleWidget>
#include <QWidget>

namespace velquira::ui {
namespace {

// Qt describes a plain top-level QWidget as a client area ("filler" on Linux), which Orca does
// not announce as a window. This applies to the program's own window classes derived straight
// from QWidget; Qt's own menus (which derive from QWidget too), tooltips and dialogs, and the
// main window, keep the descriptions Qt gives them.
QAccessibleInterface* plainWindowAsWindow(const QString& className, QObject* object) {
    const QMetaObject* meta = object->metaObject();
    if (!object->isWidgetType() || className != QLatin1String(meta->className()) ||
        !className.startsWith(QLatin1String("velquira::")) ||
        meta->superClass() != &QWidget::staticMetaObject) {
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
