// What the window tests share: the application set up for them, a fresh program for each test
// function with the ways to reach its windows and controls, and reading and dismissing its
// message boxes.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/answers.hpp"
#include "core/catalogue.hpp"
#include "ui/application.hpp"
#include "ui/objectnames.hpp"
#include "ui/pagelayouts.hpp"
#include "ui/program.hpp"
#include "ui/text.hpp"
#include "ui/twips.hpp"

// A click on a control of the program's, which must be there: QTest ends the whole run at a click
// on no control, so the test function fails here instead and says what it did not find.
#define CLICK(control)                                                   \
    do {                                                                 \
        QWidget* const clicked_ = (control);                             \
        QVERIFY2(clicked_ != nullptr, "no control to click: " #control); \
        QTest::mouseClick(clicked_, Qt::LeftButton);                     \
    } while (false)

namespace velquira::testing {

using ui::Window;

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

// For initTestCase(): the program's application-wide settings, on the quiet platform.
inline void setUpTestApplication() {
    quietOffscreenPlatform();
    ui::setUpApplication();
}

// A layout rectangle written in twips, as the program places it in pixels.
inline QRect pixelsOf(const QRect& twips) {
    return ui::toPixels(ui::TwipRect{twips.x(), twips.y(), twips.width(), twips.height()});
}

namespace names = ui::names;

// The colour a grabbed image shows at a point given in the widget's own (logical) coordinates:
// the device pixel at the middle of that logical pixel, at any scale.
inline QColor colourAt(const QImage& image, QPoint logical) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qFloor((logical.x() + 0.5) * ratio),
                            qFloor((logical.y() + 0.5) * ratio));
}

// A program on an answer store of its own, and the windows and controls a test reaches in it by
// their object names. A test class holds one, starting it in init() and ending it in cleanup().
class ProgramFixture {
  public:
    ~ProgramFixture() { end(); }

    // A new program on an empty store; no window is open yet.
    void startFresh() {
        end();
        store = AnswerStore{};
        program = std::make_unique<ui::Program>(store);
    }

    // The program and its windows are gone, deferred deletions included.
    void end() {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // nullptr wherever there is no such window or control.
    QWidget* existing(Window w) const { return program->windows().existing(w); }
    QWidget* page(int p) const {
        const std::optional<Window> w = ui::pageWindow(p);
        return w ? existing(*w) : nullptr;
    }
    template <typename Control = QWidget>
    Control* control(Window w, const QString& name) const {
        QWidget* in = existing(w);
        return in != nullptr ? in->findChild<Control*>(name) : nullptr;
    }
    template <typename Control = QWidget>
    Control* control(Window w, std::string_view name) const {
        return control<Control>(w, names::qt(name));
    }
    QAbstractButton* button(Window w, std::string_view name) const {
        return control<QAbstractButton>(w, name);
    }
    // The button of page p that does what is asked, as the page's layout table names it.
    QAbstractButton* pageButton(int p, ui::PageAction action) const {
        const std::optional<Window> w = ui::pageWindow(p);
        for (const ui::PageButtonLayout& b : ui::pageLayout(p).buttons) {
            if (b.action == action && w) {
                return button(*w, b.button.name);
            }
        }
        return nullptr;
    }
    // The button that leads on from every page but the last: " Ir a página 2", "Ir a página 3".
    QAbstractButton* nextButton(int p) const {
        return p >= 1 && p < pageCount ? pageButton(p, ui::PageAction::NextPage) : nullptr;
    }
    // Resultados and Salir, on the last page.
    QAbstractButton* resultButton() const {
        return pageButton(pageCount, ui::PageAction::ShowResult);
    }
    QAbstractButton* leaveButton() const { return pageButton(pageCount, ui::PageAction::Leave); }
    QAbstractButton* signsCloseButton() const { return button(Window::Signs, names::signs::close); }
    QRadioButton* option(int item, int index) const {  // on the page of item
        QWidget* in = page(velquira::item(item).page);
        return in != nullptr ? in->findChild<QRadioButton*>(names::option(item, index)) : nullptr;
    }
    QAction* menuCommand(std::string_view name) const {
        return control<QAction>(Window::Main, name);
    }

    // Shows the window as the program does (the signs window as its menu entry does) and waits
    // until it is the active window.
    QWidget* open(Window window) {
        if (window == Window::Signs) {
            program->showSigns();
        } else {
            program->windows().show(window);
        }
        QWidget* w = existing(window);
        if (w == nullptr || !QTest::qWaitForWindowActive(w)) {
            qWarning("%s did not become active", qPrintable(ui::windowName(window)));
        }
        return w;
    }
    QWidget* openPage(int p) { return open(ui::pageWindow(p).value()); }

    // The object names of the top-level windows on screen, sorted.
    static QStringList visibleWindows() {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                names << w->objectName();
            }
        }
        names.sort();
        return names;
    }

    AnswerStore store;
    std::unique_ptr<ui::Program> program;
};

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
