// The program's colours: green text on blue pages, the main window on black.
#pragma once

#include <QColor>

namespace velquira::ui {

inline QColor pageBlue() {
    return QColor(0, 0, 255);
}
inline QColor textGreen() {
    return QColor(0, 255, 0);
}

}  // namespace velquira::ui
