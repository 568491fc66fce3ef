// Message boxes, with the copy-to-clipboard a person may want for keeping their result.
#include "ui/messagebox.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

namespace velquira::ui {
namespace {

// Ctrl+C copies the box as a whole, laid out as Windows lays out a copied message box. Handled
// as a key press, not a shortcut, so that it works wherever the key reaches the box.
class CopyableMessageBox : public QMessageBox {
  public:
    CopyableMessageBox(QWidget* parent, const QString& title, const QString& text)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent) {
        setTextFormat(Qt::PlainText);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event == QKeySequence::Copy) {
            const QString rule = QStringLiteral("---------------------------\r\n");
            QGuiApplication::clipboard()->setText(rule + windowTitle() + QStringLiteral("\r\n") +
                                                  rule + text() + QStringLiteral("\r\n") + rule +
                                                  QStringLiteral("OK\r\n") + rule);
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

}  // namespace

void showMessage(QWidget* parent, const QString& title, const QString& text) {
    QPointer<QMessageBox> box = new CopyableMessageBox(parent, title, text);
    box->exec();
    delete box.data();
}

}  // namespace velquira::ui
