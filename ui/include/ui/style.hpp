// The program's look and keyboard rules on top of the platform's own style.
#pragma once

#include <QPointer>
#include <QProxyStyle>

namespace velquira::ui {

// Alt pressed and released alone takes the keyboard to the menu bar, as on Windows and in GNOME
// and KDE programs, and the entry the keyboard is on is highlighted there; the message boxes'
// information sign is drawn at the screen's own resolution instead of being enlarged from a
// small bitmap. The windows keep the style's own colours and the program's fonts whatever the
// desktop's theme sets, at start-up or later: set on the application, it puts them back. The
// frames around the rows and the instructions are drawn by the program, in the same place and
// the same pixels on every Qt (Qt 6.8's Fusion moved them up by two or three pixels).
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
  public:
    using QProxyStyle::QProxyStyle;

    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;

  private:
    QPointer<QObject> keeper_;  // puts the colours and fonts back, while the style is the program's
};

}  // namespace velquira::ui
