// The program's modal message box: a title, a text, the information icon and one OK button.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace velquira::ui {

// Builds the box; Ctrl+C in it copies its title and text to the clipboard.
QMessageBox* makeMessageBox(QWidget* parent, const QString& title, const QString& text);

// Shows the box and returns once it has been dismissed.
void showMessage(QWidget* parent, const QString& title, const QString& text);

}  // namespace velquira::ui
