// Font choices. "MS Sans Serif" does not exist outside Windows; Liberation Sans shares Arial's
// metrics and is close to it in width, where the usual fallback (DejaVu Sans) is much wider and
// would overflow the headings. Where no face with Arial's widths is installed, the face that is
// there is narrowed to them, so that every text keeps the room it was laid out in.
#include "ui/fonts.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velquira::ui {
namespace {

// A line with every letter of the alphabet, as Spanish texts use them, and its width in Arial
// (and in its metric twins, Liberation Sans and Arimo) in ems, regular and bold.
constexpr const char* sample =
    "El veloz murciélago hindú comía feliz cardillo y kiwi. La cigüeña tocaba el saxofón "
    "detrás del palenque de paja.";
constexpr double arialSampleEms = 49.08;
constexpr double arialBoldSampleEms = 52.74;

// The faces drawn with Arial's widths: Arial and its metric twins, and the face "MS Sans Serif"
// stands for on Windows, which the layout was drawn in.
bool isArialWide(const QString& family) {
    return family == QLatin1String("Arial") || family == QLatin1String(ARIAL_METRIC_TWIN) ||
           family == QLatin1String("Arimo") || family == QLatin1String("Microsoft Sans Serif");
}

// The sample's width in ems, drawn in font at the given stretch.
double sampleEms(const QFont& font, int stretch) {
    QFont probe(font);
    probe.setPixelSize(100);
    probe.setHintingPreference(QFont::PreferNoHinting);
    probe.setStretch(stretch);
    return QFontMetricsF(probe).horizontalAdvance(QString::fromUtf8(sample)) / 100;
}

// How much narrower than its own the face that font resolves to is drawn, in percent (100:
// as it is): the widest stretch at which the sample is no wider than in Arial. The width is
// measured at the stretch chosen, not worked out from the face's own: where a family has
// condensed faces (DejaVu Sans Condensed beside DejaVu Sans), a stretch may change the face
// as well. Measured once per family and weight asked for: what a family resolves to does not
// change while the program runs.
int stretchToArialWidths(const QFont& font) {
    static QHash<std::pair<QString, bool>, int> measured;
    const std::pair key(font.family(), font.bold());
    if (const auto known = measured.constFind(key); known != measured.constEnd()) {
        return *known;
    }
    int stretch = 100;
    if (!isArialWide(QFontInfo(font).family())) {
        const double arialEms = font.bold() ? arialBoldSampleEms : arialSampleEms;
        // Within a hundredth of Arial is Arial's width; a narrower face is left as it is.
        if (sampleEms(font, 100) > arialEms * 1.01) {
            // A few steps on the width measured, each from the last, then down to the first
            // stretch that fits, should the face's widths not follow the stretch evenly.
            for (int step = 0; step < 4; ++step) {
                const int next = std::clamp(
                    int(std::floor(stretch * arialEms / sampleEms(font, stretch))), 50, 100);
                if (next == stretch) {
                    break;
                }
                stretch = next;
            }
            while (stretch > 50 && sampleEms(font, stretch) > arialEms) {
                --stretch;
            }
        }
    }
    measured.insert(key, stretch);
    return stretch;
}

// The installed look-alikes of the laid-out faces, set before any font is resolved.
void substituteLookAlikes() {
    static const bool done = [] {
#ifdef Q_OS_WASM
        // A browser lends a page none of its fonts: the Arial twin travels in the program.
        for (const char* face :
             {":/fonts/VelquiraSans-Regular.ttf", ":/fonts/VelquiraSans-Bold.ttf"}) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        }
#endif
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral(ARIAL_METRIC_TWIN), QStringLiteral("Arimo")});
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral(ARIAL_METRIC_TWIN), QStringLiteral("Arimo")});
        return true;
    }();
    (void)done;
}

// The font as laid out, narrowed where its face is wider than Arial, and complete: a desktop's
// own font set on the application later fills in nothing of it.
QFont laidOut(QFont font) {
    substituteLookAlikes();
    if (const int stretch = stretchToArialWidths(font); stretch != 100) {
        font.setStretch(stretch);
    }
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace

void setUpFonts() {
    QApplication::setFont(dialogFont());
}

bool laidOutFacesInstalled() {
    static const bool installed = [] {
        substituteLookAlikes();
        return isArialWide(QFontInfo(QFont(QStringLiteral("Arial"))).family()) &&
               isArialWide(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    }();
    return installed;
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
