// The program's modal message box: a title, a text, the information icon and one OK button.
#pragma once

#include <QString>

class QWidget;

namespace velquira::ui {

// Shows the box and returns once it has been dismissed (in a browser: at once, the box staying
// modal until dismissed). Ctrl+C in it copies its title and text.
void showMessage(QWidget* parent, const QString& title, const QString& text);

}  // namespace velquira::ui
