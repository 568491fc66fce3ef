// Picture buttons, Enter on a focused button, and the focus ring of the blue windows.
#include "ui/buttons.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <cmath>

#include "ui/colours.hpp"
#include "ui/style.hpp"

namespace velquira::ui {
namespace {

constexpr int pictureSide = 32;
constexpr int edge = 3;  // between the bevel's outer edge and the picture or the caption
constexpr int ringGap = 1;
constexpr int ringWidth = 2;

// Enter or Return presses the button when the key goes down, once however long it is held. Which
// press is a repeat is read from the key's whole story at this button, not from the press alone:
// when a message box took the key going down and closed, the key coming up may reach no window
// at all, and Qt then marks the next press, a new one, as a repeat (Windows), or a press that
// repeats into this button began elsewhere (a key held down to close the box).
//
// Workaround, seen with Qt 6.4.2's windows platform under Wine 8.0: the new press marked as a
// repeat. Not behind a version check: the same story also tells the repeats of a key held down
// elsewhere, which are no fault, and with a Qt that marks the new press rightly it clicks at once.
class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            state_ = State::Up;
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        auto* button = static_cast<QAbstractButton*>(watched);
        if (event->type() == QEvent::KeyPress) {
            if (!key->isAutoRepeat()) {
                state_ = State::Held;
                button->click();
            } else if (state_ == State::Up) {
                state_ = State::Unsure;
            } else if (state_ == State::Unsure) {
                state_ = State::HeldElsewhere;
            }
            return true;
        }
        if (key->isAutoRepeat()) {
            if (state_ == State::Unsure) {
                state_ = State::HeldElsewhere;
            }
            return false;
        }
        // The key is up. A "repeat" with nothing repeated after it was a press of its own.
        const bool pressed = state_ == State::Unsure;
        state_ = State::Up;
        if (pressed) {
            button->click();
            return true;
        }
        return false;
    }

  private:
    enum class State {
        Up,             // the key is up, as far as this button knows
        Held,           // it went down here, and pressed the button
        Unsure,         // one press marked as a repeat came, with no press here before it
        HeldElsewhere,  // repeats of a press made somewhere else: they press nothing
    };
    State state_ = State::Up;
};

}  // namespace

PictureButton::PictureButton(const QString& caption, const QIcon& picture, QWidget* parent)
    : QToolButton(parent) {
    setText(caption);
    setIcon(picture);
    setIconSize(QSize(pictureSide, pictureSide));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PictureButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = metrics.horizontalAdvance(text());
    return QSize(std::max(pictureSide, captionWidth) + 4 * edge,
                 edge + pictureSide + metrics.height() + edge);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    QPoint shift;
    if (isDown() || isChecked()) {
        shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    painter.drawPixmap(QPoint((width() - pictureSide) / 2, edge) + shift, picture);
    const QRect caption(0, edge + pictureSide, width(), fontMetrics().height());
    style()->drawItemText(&painter, caption.translated(shift),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
}

void paintFocusRing(QPainter& painter, const QRect& outer, int width) {
    // The device pixels the rectangle covers whole; a ring drawn with a pen in logical pixels
    // would lose an edge wherever a scale puts it half across two rows of device pixels.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(outer));
    constexpr double slack = 1e-6;
    const int left = int(std::ceil(area.left() - slack));
    const int top = int(std::ceil(area.top() - slack));
    const int right = int(std::floor(area.right() + slack));
    const int bottom = int(std::floor(area.bottom() + slack));
    const int across = std::max(1, int(std::floor(width * toDevice.m11() + slack)));
    const int down = std::max(1, int(std::floor(width * toDevice.m22() + slack)));
    const QTransform toLogical = toDevice.inverted();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& edge :
         {QRect(left, top, right - left, down), QRect(left, bottom - down, right - left, down),
          QRect(left, top, across, bottom - top),
          QRect(right - across, top, across, bottom - top)}) {
        painter.fillRect(toLogical.mapRect(QRectF(edge)), focusRingColour());
    }
    painter.restore();
}

void pressOnEnter(QAbstractButton* button) {
    button->installEventFilter(new EnterPresses(button));
}

FocusRing::FocusRing(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        for (QWidget* w : {old, now}) {
            if (w != nullptr && w->parentWidget() == window_) {
                window_->update(around(w->geometry()));
            }
        }
    });
}

QRect FocusRing::around(const QRect& button) {
    const int out = ringGap + ringWidth;
    return button.adjusted(-out, -out, out, out);
}

QWidget* FocusRing::ringed() const {
    QWidget* focus = window_->focusWidget();
    if (focus == nullptr || focus->parentWidget() != window_ || !focus->hasFocus() ||
        (qobject_cast<QPushButton*>(focus) == nullptr &&
         qobject_cast<QToolButton*>(focus) == nullptr &&
         qobject_cast<QAbstractItemView*>(focus) == nullptr)) {
        return nullptr;
    }
    return focus;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    // The window itself paints nothing: its background is filled before this, and its children
    // after, so the ring lands between the two, around the button.
    if (watched == window_ && event->type() == QEvent::Paint) {
        if (const QWidget* button = ringed()) {
            QPainter painter(window_);
            paintFocusRing(painter, around(button->geometry()), ringWidth);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velquira::ui
