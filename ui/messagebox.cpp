// Message boxes, with the copy-to-clipboard a person may want for keeping their result.
#include "ui/messagebox.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <string>

#include "core/report.hpp"

namespace velquira::ui {
namespace {

// Ctrl+C copies the box as a whole, laid out as Windows lays out a copied message box. Handled
// as a key press, not a shortcut, so that it works wherever the key reaches the box.
class CopyableMessageBox : public QMessageBox {
  public:
    CopyableMessageBox(QWidget* parent, const QString& title, const QString& text)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent) {
        setTextFormat(Qt::PlainText);
        // A desktop theme names the standard buttons in its own way (GNOME's "&OK", with an
        // access letter); the box's one button reads "OK" everywhere.
        button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        frameWatch_.setInterval(50);
        connect(&frameWatch_, &QTimer::timeout, this, [this] {
            followFrame();
            if (++watched_ == 40) {
                frameWatch_.stop();
            }
        });
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // gives the box its final size
        laidOut_ = size();
        centreOnItsWindow();
        frameWatch_.start();
    }

    // The window manager frames the box only once it is on the screen, and Qt may learn of the
    // frame without any event, so it is looked at for the first two seconds (and at each move):
    // whenever a frame other than the one the box was centred with shows, it is centred again
    // with that one. A box still without a frame once it is active is taken as unframed (GNOME
    // attaches a modal box to its window's title bar). What Qt says of a box that has just
    // reached a monitor of another scale can be in the wrong scale for a moment (its size not
    // the one it was laid out in, a frame a hundred pixels thick), and
    // is not acted on. A box the user drags keeps its frame, and stays where it is put.
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::WindowActivate) {
            activated_ = true;
        }
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Move ||
            event->type() == QEvent::Resize) {
            followFrame();
        }
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event == QKeySequence::Copy) {
            const std::string_view rule = "---------------------------";
            const std::string title = windowTitle().toStdString();
            const std::string message = text().toStdString();
            // The empty last line ends the copy with a line break, as Windows does.
            QString copy = QString::fromStdString(
                joinLines({rule, title, rule, message, rule, "OK", rule, ""}));
            // The clipboard holds the platform's own line ends; the box keeps its own text.
#ifndef Q_OS_WIN
            copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
            QGuiApplication::clipboard()->setText(copy);
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

  private:
    void followFrame() {
        if (!isVisible()) {
            return;
        }
        // Qt's word on a box that reached a monitor of another scale while Qt was busy can stay
        // in the old monitor's scale: asked for its own size once more, the window manager
        // answers with where the box is, which Qt then reads in the right scale.
        if (activated_ && size() != laidOut_ && !askedAgain_) {
            askedAgain_ = true;
            resize(laidOut_);
            return;
        }
        const QMargins frame = margins(this);
        constexpr int thickest = 64;
        const auto plausible = [&](int side) { return side < thickest; };
        if (size() == laidOut_ && plausible(frame.left()) && plausible(frame.top()) &&
            plausible(frame.right()) && plausible(frame.bottom()) && frame != centredWith_ &&
            (activated_ || frame != QMargins())) {
            framed_ = true;
            centreOnItsWindow();
        }
    }

    // Workaround, seen with Qt 6.4.2 on xcb (openbox, xfwm4, mutter's XWayland): Qt centres a
    // box by its inside and then takes its window's title bar off the top once more, so that
    // the box sits 20-30 px above its window's middle; and on a second monitor of another scale
    // it reads the box's place in the first monitor's scale, 120-190 px to the left. Here the
    // box is centred, its frame included, on its window's frame, inside that window's monitor
    // (on which it is made, see showMessage). Until the box has a frame of its own, its window's
    // margins stand for it: the same window manager frames both. Not behind a version check: a
    // window manager frames a window only once it is mapped, so some guess is needed on any Qt,
    // and a right guess from Qt leaves nothing to do here.
    void centreOnItsWindow() {
        const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        if (window == nullptr || window->screen() == nullptr) {
            return;
        }
        const QMargins frameMargins = margins(framed_ ? this : window);
        centredWith_ = frameMargins;
        QRect frame = QRect(QPoint(), size()).marginsAdded(frameMargins);
        frame.moveCenter(window->frameGeometry().center());
        const QRect area = window->screen()->availableGeometry();
        frame.moveLeft(
            std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
        frame.moveTop(
            std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
        // Before the window manager has framed it, a box is placed by its inside.
        const QPoint to = framed_
                              ? frame.topLeft()
                              : frame.topLeft() + QPoint(frameMargins.left(), frameMargins.top());
        if (to != pos()) {
            move(to);
        }
    }

    // How far a window's frame reaches beyond its inside on each side. Where no frame is drawn,
    // Qt can take a window manager's own window of a pixel for one (KWin on XWayland): a frame
    // that does not hold the window is none.
    static QMargins margins(const QWidget* w) {
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        if (!outer.contains(inner)) {
            return {};
        }
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }

    QTimer frameWatch_;
    int watched_ = 0;  // times the frame was looked at
    bool activated_ = false;
    bool askedAgain_ = false;  // for its size, where Qt read it in another scale
    QSize laidOut_;
    bool framed_ = false;   // the box's own frame is known, none perhaps
    QMargins centredWith_;  // the frame it was last centred with, its own or its window's
};

}  // namespace

void showMessage(QWidget* parent, const QString& title, const QString& text) {
    QPointer<QMessageBox> box = new CopyableMessageBox(parent, title, text);
#ifdef Q_OS_WASM
    // A page in a browser has no nested event loop (only with asyncify, which makes the program
    // half as big again): the box, modal for the whole program as a message box is, is shown and
    // goes once it is dismissed. Nothing the callers do after it depends on its answer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
#else
    box->exec();
    delete box.data();
#endif
}

}  // namespace velquira::ui
