// Picture buttons, Enter on a focused button, and the focus ring of the blue windows.
#include "ui/buttons.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "ui/style.hpp"

namespace velquira::ui {
namespace {

constexpr int pictureSide = 32;
constexpr int edge = 3;  // between the bevel's outer edge and the picture or the caption
constexpr int ringGap = 1;
constexpr int ringWidth = 2;

class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (!key->isAutoRepeat()) {
                    static_cast<QAbstractButton*>(watched)->click();
                }
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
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

void pressOnEnter(QAbstractButton* button) {
    static EnterPresses* const filter = new EnterPresses(qApp);
    button->installEventFilter(filter);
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
         qobject_cast<QToolButton*>(focus) == nullptr)) {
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
            QPen pen(focusRingColour(), ringWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            const int inset = ringWidth / 2;
            painter.drawRect(
                QRectF(around(button->geometry())).adjusted(inset, inset, -inset, -inset));
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velquira::ui
