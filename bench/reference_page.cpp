// A page-sized window written the obvious way: one loop per kind of widget, no tables.
#include "reference_page.hpp"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/catalogue.hpp"
#include "ui/text.hpp"

namespace velquira::bench {
namespace {

using ui::toQString;

// The button belongs to parent, which deletes it, so callers may ignore the returned pointer.
QToolButton* pictureButton(QWidget* parent, const QString& caption, const QString& picture,
                           const QRect& rect) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(rect);
    return button;
}

}  // namespace

ReferencePage::ReferencePage(bool headings) {
    setWindowTitle(QStringLiteral("Pag.3"));
    setFixedSize(459, 430);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(blue);
    setAutoFillBackground(true);

    // Read back after setPalette, so this copy keeps the blue window colour and changes only the
    // text to green.
    QPalette green = palette();
    green.setColor(QPalette::WindowText, QColor(0, 255, 0));
    QFont statementFont(QStringLiteral("Arial"));
    statementFont.setPointSizeF(8.25);

    if (headings) {
        QFont headingFont(QStringLiteral("MS Sans Serif"));
        headingFont.setPointSizeF(9.75);
        headingFont.setBold(true);
        for (int i = 0; i < 7; ++i) {
            auto* heading = new QLabel(QString::number(i + 1), this);
            heading->setFont(headingFont);
            heading->setPalette(green);
            heading->move(150 + 25 * i, 5);
            // The font must be set first, because the label is sized to its text in the current
            // font.
            heading->adjustSize();
        }
    }

    // The loop reads indexes 0 to 7 unchecked, so page 3 must supply at least eight items.
    const std::span<const Item> items = itemsOnPage(3);
    for (int row = 0; row < 8; ++row) {
        const Item& it = items[static_cast<std::size_t>(row)];
        // Rows are 42 apart and frames 41 high, leaving one pixel between them; the last starts at
        // 25 + 42 * 7 = 319 and ends at 360, above the buttons at 372.
        const int top = 25 + 42 * row;

        auto* frame = new QGroupBox(this);
        frame->setPalette(green);
        frame->setGeometry(135, top, 186, 41);
        for (int i = 0; i < 7; ++i) {
            // Being children of the row's frame, the seven options exclude one another but not
            // those of other rows, and their positions are relative to it: the first lands at x =
            // 135 + 10 = 145 in the window, just under heading 1 at 150.
            auto* option = new QRadioButton(frame);
            option->setGeometry(10 + 25 * i, 15, 16, 16);
        }

        auto* left = new QLabel(toQString(it.left), this);
        left->setFont(statementFont);
        left->setPalette(green);
        left->setWordWrap(true);
        left->setGeometry(5, top + 5, 126, 36);

        auto* right = new QLabel(toQString(it.right), this);
        right->setFont(statementFont);
        right->setPalette(green);
        right->setWordWrap(true);
        right->setGeometry(325, top + 5, 126, 41);
    }

    pictureButton(this, QStringLiteral("Salir"), QStringLiteral(":/salir.png"), {8, 372, 64, 52});
    pictureButton(this, QStringLiteral("Resultados"), QStringLiteral(":/resultados.png"),
                  {370, 374, 86, 52});
}

}  // namespace velquira::bench
