// The stress-signs window: its layout, its texts and its one button.
#include "ui/signswindow.hpp"

#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

#include <array>

#include "ui/artwork.hpp"
#include "ui/buttons.hpp"
#include "ui/colours.hpp"
#include "ui/fonts.hpp"
#include "ui/objectnames.hpp"
#include "ui/twips.hpp"

namespace velquira::ui {
namespace {

constexpr QSize clientSize = toPixels(5400, 7110);
constexpr TwipRect headingLayout{90, 90, 7155, 375};
constexpr TwipRect listLayout{90, 480, 5145, 6105};
constexpr TwipRect closeLayout{4170, 6660, 1095, 375};

constexpr const char* heading = "Estas son algunas posibles señales de stress:";

// Reproduced exactly as the program shows them, spelling and punctuation included, in display
// order, which is alphabetical with accents ignored. The list is never sorted at run time: that
// would follow the user's locale, and this order must not depend on it.
constexpr std::array<const char*, 31> signs{
    "* Agitación física. Ej: tamborilear con los dedos o piernas inquietas.",
    "* Aspecto demacrado.",
    "* Aspecto descuidado.",
    "* Ataques de pánico.",
    "* Aumento de la irritabilidad.",
    "* Aumento de la susceptibilidad ante las críticas.",
    "* Boca seca.",
    "* Cambios en los hábitos de alimentación.",
    "* Comerse las uñas.",
    "* Despertarse demasiado temprano/dificultad para dormirse, pesadillas.",
    "* Diarrea.",
    "* Dolores de estómago en forma de nudos.",
    "* Fallas de la memoria.",
    "* Fuertes sentimientos de culpa.",
    "* Incómoda sensación de presión.",
    "* Incremento en el consumo de alcohol o de cigarrillos.",
    "* Mandíbula tensa.",
    "* Manos húmedas, dedos fríos.",
    "* Manos temblorosas.",
    "* Marcada pérdida de la concentración.",
    "* Náuseas.",
    "* Palpitaciones.",
    "* Pérdida de la confianza en sí mismo.",
    "* Pérdida del sentido de la perspectiva.",
    "* Rebeldía.",
    "* Sensación de cansancio aún al despertarnos.",
    "* Sentimientos de furia, agresión y hostilidad.",
    "* Tendencia a apartarse de actividades sociales.",
    "* Tendencia a las lágrimas.",
    "* Tensión.",
    "* Tics nerviosos.",
};

// Workaround, seen with Qt 6.4.2 (QAbstractItemView's design, so no version check): a list that
// opens with no entry current. Qt makes the first entry current (and draws it so) whenever the
// list takes the focus without one; here no entry is marked until the user moves. The window's
// focus ring shows that the list has the focus all the same.
class SignsList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QListWidget::focusInEvent(event);
        if (!hadCurrent) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }

    // With no entry current yet, Qt takes every movement key to the first entry; here Home,
    // End, Page Up and Page Down go where they say from the very first press, as from a cursor
    // resting above the first entry.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (!currentIndex().isValid() && count() > 0) {
            switch (action) {
                case MoveEnd:
                    return model()->index(count() - 1, 0);
                case MovePageDown:
                    selectionModel()->setCurrentIndex(model()->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
                    break;
                default:
                    break;
            }
        }
        return QListWidget::moveCursor(action, modifiers);
    }
};

}  // namespace

SignsWindow::SignsWindow() {
    setWindowTitle(QString());
    setWindowIcon(programIcon());
    setFixedSize(clientSize);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, pageBlue());
    setPalette(blue);

    const QString headingText = QString::fromUtf8(heading);
    // The title bar stays empty; a screen reader names the window by its heading, once: the list
    // under it takes no name of its own.
    setAccessibleName(headingText);

    // Wider than the window: only the window's edge limits it, and the text itself fits.
    auto* label = new QLabel(headingText, this);
    label->setObjectName(names::qt(names::signs::heading));
    label->setTextFormat(Qt::PlainText);
    label->setFont(headingFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette green = label->palette();
    green.setColor(QPalette::WindowText, textGreen());
    label->setPalette(green);
    label->setGeometry(toPixels(headingLayout));

    auto* list = new SignsList(this);
    list->setObjectName(names::qt(names::signs::list));
    QPalette listColours = list->palette();
    listColours.setColor(QPalette::Base, listWhite());
    listColours.setColor(QPalette::Text, pageBlue());
    list->setPalette(listColours);
    // A long entry is cut off at the edge, never wrapped or shortened with an ellipsis; its
    // tooltip and its accessible name still carry it whole.
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* sign : signs) {
        auto* item = new QListWidgetItem(QString::fromUtf8(sign), list);
        item->setToolTip(item->text());
    }
    list->setGeometry(toPixels(listLayout));

    auto* close = new QPushButton(QStringLiteral("&Cerrar"), this);
    close->setObjectName(names::qt(names::signs::close));
    close->setGeometry(toPixels(closeLayout));
    pressOnEnter(close);
    new FocusRing(this);
    connect(close, &QPushButton::clicked, this, &SignsWindow::closeRequested);

    setTabOrder(list, close);
    list->setFocus();
}

void SignsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Workaround, seen with Qt 6.4.2 on xcb, Wayland and Windows (its design, so no version
    // check): the window has no title, but Qt hands the platform the application's name in place
    // of an empty one, so the native window gets a blank instead and its title bar stays empty.
    if (QWindow* window = windowHandle()) {
        window->setTitle(QStringLiteral(" "));
    }
}

}  // namespace velquira::ui
