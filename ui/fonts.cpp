// Font choices. "MS Sans Serif" does not exist outside Windows; Liberation Sans shares Arial's
// metrics and is close to it in width, where the usual fallback (DejaVu Sans) is much wider and
// would overflow the headings.
#include "ui/fonts.hpp"

#include <QApplication>

namespace velquira::ui {

void setUpFonts() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont dialog(QStringLiteral("MS Sans Serif"));
    dialog.setPointSizeF(8.25);
    QApplication::setFont(dialog);
}

QFont arial(qreal points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont headingFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

}  // namespace velquira::ui
