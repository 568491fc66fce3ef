// The buttons of the blue windows: a picture button that keeps its laid-out size, Enter that
// presses a focused button, and a focus ring that shows on the blue.
#pragma once

#include <QObject>
#include <QToolButton>

class QPainter;

namespace velquira::ui {

// A picture above a caption, in the rectangle the layout gives it: the toolkit's tool button
// spends more margin than that rectangle has.
class PictureButton : public QToolButton {
    Q_OBJECT
  public:
    PictureButton(const QString& caption, const QIcon& picture, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Enter and Return press the button while it has the focus, as on Windows; Space still does.
void pressOnEnter(QAbstractButton* button);

// Paints a ring of the focus colour, width logical pixels wide, whose outer edge is outer (in the
// painter's logical coordinates), on whole device pixels: at any scale each of its four edges is
// at least one device pixel wide and none falls between two.
void paintFocusRing(QPainter& painter, const QRect& outer, int width);

// Draws a ring around whichever push or picture button or list of window has the keyboard focus.
// The style's own focus hint is faint on the blue, and a list shows none until an entry is
// current; the ring is drawn on the window, around the control, in a colour that stands out
// against the blue.
class FocusRing : public QObject {
    Q_OBJECT
  public:
    explicit FocusRing(QWidget* window);

    // The ring's outer edge around a button's rectangle.
    static QRect around(const QRect& button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* ringed() const;

    QWidget* window_;
};

}  // namespace velquira::ui
