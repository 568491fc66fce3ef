// The program's look and keyboard rules on top of the platform's own style.
#pragma once

#include <QProxyStyle>

namespace velquira::ui {

// Alt pressed and released alone takes the keyboard to the menu bar, as on Windows and in GNOME
// and KDE programs, and the entry the keyboard is on is highlighted there; the message boxes'
// information sign is drawn at the screen's own resolution instead of being enlarged from a
// small bitmap.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// The colour of the keyboard-focus ring on the blue windows.
QColor focusRingColour();

}  // namespace velquira::ui
