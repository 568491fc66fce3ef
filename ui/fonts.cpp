// Font choices. "MS Sans Serif" does not exist outside Windows; Liberation Sans shares Arial's
// metrics and is close to it in width, where the usual fallback (DejaVu Sans) is much wider and
// would overflow the headings. Where no face with Arial's widths is installed, the face that is
// there is narrowed to them, so that every text keeps the room it was laid out in.
#include "ui/fonts.hpp"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace velquira::ui {
namespace {

// A line with every letter of the alphabet, as Spanish texts use them, and its width in Arial
// (and in its metric twins, Liberation Sans and Arimo) in ems, regular and bold.
constexpr const char* sample =
    "El veloz murciélago hindú comía feliz cardillo y kiwi. La cigüeña tocaba el saxofón "
    "detrás del palenque de paja.";
constexpr double arialSampleEms = 49.08;
constexpr double arialBoldSampleEms = 52.74;

// How much narrower than its own the face that font resolves to is drawn, in percent (100:
// as it is). Measured once per face and weight.
int stretchToArialWidths(const QFont& font) {
    static QHash<QString, int> measured;
    const QString face = QFontInfo(font).family() + (font.bold() ? QStringLiteral(" bold") : "");
    auto known = measured.constFind(face);
    if (known == measured.constEnd()) {
        QFont probe(font);
        probe.setPixelSize(1000);
        probe.setHintingPreference(QFont::PreferNoHinting);
        const double ems =
            QFontMetricsF(probe).horizontalAdvance(QString::fromUtf8(sample)) / 1000.0;
        const double ratio = ems / (font.bold() ? arialBoldSampleEms : arialSampleEms);
        // Within a hundredth of Arial is Arial's width; a narrower face is left as it is.
        const int stretch = ratio > 1.01 ? int(std::floor(100.0 / ratio)) : 100;
        known = measured.insert(face, stretch);
    }
    return *known;
}

// The font as laid out, narrowed where its face is wider than Arial, and complete: a desktop's
// own font set on the application later fills in nothing of it.
QFont laidOut(QFont font) {
    if (const int stretch = stretchToArialWidths(font); stretch != 100) {
        font.setStretch(stretch);
    }
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace

void setUpFonts() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QApplication::setFont(dialogFont());
}

QFont dialogFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return laidOut(f);
}

QFont arial(qreal points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return laidOut(f);
}

QFont headingFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return laidOut(f);
}

}  // namespace velquira::ui
