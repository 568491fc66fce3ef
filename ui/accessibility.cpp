// Accessible interfaces for the program's own top-level widgets and its rows of options.
#include "ui/accessibility.hpp"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QWidget>

namespace velquira::ui {
namespace {

// Workaround, seen with Qt 6.4.2 on xcb with Orca 43: Qt describes a plain top-level QWidget as a
// client area ("filler" on Linux), which Orca does not announce as a window. Not behind a version
// check: it is how Qt's widget factory describes a QWidget, not a fault a later version mends.
// This applies to the program's own window classes derived straight from QWidget; Qt's own menus
// (which derive from QWidget too), tooltips and dialogs, and the main window, keep the
// descriptions Qt gives them.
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

// Workaround, seen with Orca 43 on Qt 6.4.2 (the screen reader's manner, so no version check),
// for a frame without a caption on one of the program's windows: a row of options, named by its
// question, which a screen reader speaks as the focus enters the row. Orca follows the name of
// a group with the word "panel" every time, except for a group that is selected; on Linux the
// rows are marked so (the marking is read at the first look and kept, so it cannot follow the
// focus). Screen readers on other platforms would announce the selection itself, and there a
// row is a plain group.
class OptionRow : public QAccessibleWidget {
  public:
    explicit OptionRow(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        state.selected = true;
#endif
        return state;
    }
};

bool isOptionRow(const QObject* object) {
    const auto* frame = qobject_cast<const QGroupBox*>(object);
    return frame != nullptr && frame->title().isEmpty() && frame->parentWidget() != nullptr &&
           QLatin1String(frame->parentWidget()->metaObject()->className())
               .startsWith(QLatin1String("velquira::"));
}

QAccessibleInterface* captionlessFrameAsRow(const QString& className, QObject* object) {
    if (className != QLatin1String("QGroupBox") || !isOptionRow(object)) {
        return nullptr;
    }
    return new OptionRow(static_cast<QWidget*>(object));
}

}  // namespace

void describeWindowsAndRows() {
    QAccessible::installFactory(plainWindowAsWindow);
    QAccessible::installFactory(captionlessFrameAsRow);
}

}  // namespace velquira::ui
