// Helpers shared by the window tests: reading and dismissing the program's message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace velquira::testing {

// The offscreen platform cannot raise windows or pass on size hints, and says so each time;
// nothing else is hidden.
inline void quietOffscreenPlatform() {
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support"))) {
                return;
            }
            previous(type, context, message);
        });
}

// What a modal message box showed.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // the captions of its buttons
    bool applicationModal = false;
};

// Runs trigger, which is expected to open a modal message box; reads the box once it is up,
// calls inspect on it (if given) while it is open, then presses its OK button.
inline SeenBox answerNextBox(const std::function<void()>& trigger,
                             const std::function<void(QMessageBox*)>& inspect = {}) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal ||
                                (box->isModal() && box->windowModality() != Qt::WindowModal);
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
        }
        if (inspect) {
            inspect(box);
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    });
    poll.start();
    QTimer guard;  // never hang a test on a box that does not appear or does not close
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            w->close();
        }
    });
    guard.start(5000);
    trigger();
    poll.stop();
    return seen;
}

}  // namespace velquira::testing
