// The program-wide style: lone-Alt menu navigation, an information sign sharp at any scale, and
// the program's colours and fonts kept against the desktop's.
#include "ui/style.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStyleOptionMenuItem>
#include <QToolTip>

#include <algorithm>
#include <array>

#include "ui/artwork.hpp"
#include "ui/colours.hpp"
#include "ui/fonts.hpp"

namespace velquira::ui {
namespace {

// The information sign, painted at whatever size and resolution is asked for: a blue disc with a
// white "i".
class InformationSign : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF disc(rect.x() + (rect.width() - side) / 2 + side * 0.03,
                          rect.y() + (rect.height() - side) / 2 + side * 0.03, side * 0.94,
                          side * 0.94);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(signRim(), side / 32));
        painter->setBrush(signDisc());
        painter->drawEllipse(disc);
        painter->setPen(Qt::NoPen);
        painter->setBrush(signLetter());
        const qreal u = disc.width() / 16;
        const QPointF c = disc.center();
        painter->drawEllipse(QPointF(c.x(), disc.top() + 4.2 * u), 1.4 * u, 1.4 * u);
        painter->drawRoundedRect(QRectF(c.x() - 1.2 * u, disc.top() + 6.6 * u, 2.4 * u, 6.6 * u),
                                 0.4 * u, 0.4 * u);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return scaledPixmapResult(pixmap(scaledPixmapSize(size, scale), mode, state), scale);
    }

    QIconEngine* clone() const override { return new InformationSign; }
};

// The widget classes a platform theme may give palettes and fonts of their own.
constexpr std::array<const char*, 13> themedClasses{
    "QAbstractButton", "QPushButton", "QToolButton",      "QRadioButton", "QCheckBox",
    "QLabel",          "QGroupBox",   "QMessageBoxLabel", "QListView",    "QAbstractItemView",
    "QMenu",           "QMenuBar",    "QTipLabel",
};

// A platform theme (GTK's, qt6ct, KDE's) hands the application its palette and font, and some
// widget classes theirs, when the program starts, and sets them again whenever the desktop's
// settings change, also while the windows are open. Whenever one of them becomes something
// else, the program's own are set again, before any window draws with the desktop's.
class KeepsTheLook : public QObject {
  public:
    using QObject::QObject;

    static void keep() {
        static bool keeping = false;
        if (keeping) {
            return;
        }
        keeping = true;
        const QPalette palette = toolkitPalette();
        const QFont font = dialogFont();
        if (QApplication::palette() != palette) {
            QApplication::setPalette(palette);
        }
        if (QApplication::font() != font) {
            QApplication::setFont(font);
        }
        for (const char* name : themedClasses) {
            if (QApplication::palette(name) != palette) {
                QApplication::setPalette(palette, name);
            }
            if (QApplication::font(name) != font) {
                QApplication::setFont(font, name);
            }
        }
        QToolTip::setPalette(palette);
        QToolTip::setFont(font);
        keeping = false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && (event->type() == QEvent::ApplicationPaletteChange ||
                                event->type() == QEvent::ApplicationFontChange)) {
            keep();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ProgramStyle::polish(QApplication* application) {
    QProxyStyle::polish(application);
    KeepsTheLook::keep();
    if (keeper_ == nullptr) {
        keeper_ = new KeepsTheLook(this);
        application->installEventFilter(keeper_);
    }
}

void ProgramStyle::unpolish(QApplication* application) {
    delete keeper_;
    QProxyStyle::unpolish(application);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_MenuBar_AltKeyNavigation) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // Some styles highlight a menu-bar entry only while its menu is open; with the keyboard in
    // the menu bar, the entry it rests on is highlighted as if it were.
    if (element == CE_MenuBarItem && (option->state & State_Selected) && widget != nullptr &&
        widget->hasFocus()) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem highlighted(*item);
            highlighted.state |= State_Sunken;
            QProxyStyle::drawControl(element, &highlighted, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// A group box's frame: its top a little below the box's own top, or below the caption where it
// has one, so that the caption sits on the frame's line as in Fusion's first drawing of it.
QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    if (control == CC_GroupBox && subControl == SC_GroupBoxFrame) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            constexpr int below = 3;
            const int top = box->text.isEmpty()
                                ? below
                                : std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                           option->fontMetrics.height()) +
                                      below;
            return option->rect.adjusted(0, top, 0, 0);
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// The frame itself, filling the rectangle it is given: a faint grey line with its corner pixels
// left out, a fainter one just inside it, and the inside darkened a trace.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    // The list's frame: one pixel of the window's colour darkened, square at the corners (Qt 6.11's
    // Fusion rounds them off).
    if (element == PE_Frame && qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(option->palette.window().color().darker(140).lighter(108));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect outer = option->rect.adjusted(1, 1, -1, -1);
    if (outer.width() < 4 || outer.height() < 4) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(outer.adjusted(1, 1, -1, -1), QColor(0, 0, 0, 3));
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter->setPen(QColor(0, 0, 0, 4));
    painter->drawRect(inner.adjusted(0, 0, -1, -1));
    painter->setPen(QColor(0x75, 0x75, 0x75, 0x32));
    painter->drawLine(outer.left() + 1, outer.top(), outer.right() - 1, outer.top());
    painter->drawLine(outer.left() + 1, outer.bottom(), outer.right() - 1, outer.bottom());
    painter->drawLine(outer.left(), outer.top() + 1, outer.left(), outer.bottom() - 1);
    painter->drawLine(outer.right(), outer.top() + 1, outer.right(), outer.bottom() - 1);
    painter->restore();
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (standardIcon == SP_MessageBoxInformation) {
        static const QIcon sign(new InformationSign);
        return sign;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace velquira::ui
