// Message boxes, with the copy-to-clipboard a person may want for keeping their result.
#include "ui/messagebox.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>

namespace velquira::ui {

QString clipboardText(const QString& title, const QString& text) {
    const QString rule = QStringLiteral("---------------------------\r\n");
    return rule + title + QStringLiteral("\r\n") + rule + text + QStringLiteral("\r\n") + rule +
           QStringLiteral("OK\r\n") + rule;
}

QMessageBox* makeMessageBox(QWidget* parent, const QString& title, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    auto* copy = new QShortcut(QKeySequence::Copy, box);
    QObject::connect(copy, &QShortcut::activated, box, [title, text] {
        QGuiApplication::clipboard()->setText(clipboardText(title, text));
    });
    return box;
}

void showMessage(QWidget* parent, const QString& title, const QString& text) {
    QPointer<QMessageBox> box = makeMessageBox(parent, title, text);
    box->exec();
    delete box.data();
}

}  // namespace velquira::ui
