// Creating, showing, hiding and destroying the program's windows.
#include "ui/windows.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace velquira::ui {

QString formName(FormKind kind) {
    return QStringLiteral("Form%1").arg(static_cast<int>(kind));
}

WindowRegistry::WindowRegistry(Factory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {}

WindowRegistry::~WindowRegistry() {
    for (Slot& s : slots_) {
        delete s.window.data();
    }
    for (const QPointer<QWidget>& w : std::as_const(dying_)) {
        delete w.data();
    }
}

WindowRegistry::Slot& WindowRegistry::slot(FormKind kind) {
    return slots_.at(static_cast<std::size_t>(kind) - 1);
}

const WindowRegistry::Slot& WindowRegistry::slot(FormKind kind) const {
    return slots_.at(static_cast<std::size_t>(kind) - 1);
}

QWidget* WindowRegistry::existing(FormKind kind) const {
    return slot(kind).window.data();
}

QWidget* WindowRegistry::instance(FormKind kind) {
    Slot& s = slot(kind);
    if (!s.window) {
        QWidget* w = factory_(kind);
        w->setObjectName(formName(kind));
        w->installEventFilter(this);
        s = Slot{w, false};
        emit created(kind);
    }
    return s.window.data();
}

bool WindowRegistry::isVisible(FormKind kind) const {
    const QWidget* w = existing(kind);
    return w != nullptr && w->isVisible();
}

bool WindowRegistry::anyExists() const {
    for (const Slot& s : slots_) {
        if (s.window) {
            return true;
        }
    }
    return false;
}

void WindowRegistry::show(FormKind kind) {
    QWidget* w = instance(kind);
    Slot& s = slot(kind);
    if (!s.shownBefore) {
        s.shownBefore = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = w->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            w->move(frame.topLeft());
        }
    }
    if (w->isVisible()) {
        w->raise();  // a window being mapped comes up in front anyway
    } else {
        w->show();
    }
    w->activateWindow();
}

void WindowRegistry::hide(FormKind kind) {
    instance(kind)->hide();
}

void WindowRegistry::destroy(FormKind kind) {
    Slot& s = slot(kind);
    QWidget* w = s.window.data();
    if (w == nullptr) {
        return;
    }
    s = Slot{};
    w->removeEventFilter(this);
    w->hide();
    dying_.append(w);
    w->deleteLater();
    dying_.removeAll(nullptr);
    if (!anyExists()) {
        emit allDestroyed();
    }
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        for (FormKind kind : allFormKinds) {
            if (existing(kind) == watched) {
                destroy(kind);
                emit destroyedByCloseBox(kind);
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velquira::ui
