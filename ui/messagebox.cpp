// Message boxes, with the copy-to-clipboard a person may want for keeping their result.
#include "ui/messagebox.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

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
    }

  protected:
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
