// Draws Velquira's pictures: the program icon, the turning banner, the two button pictures and the
// installer wizard's side picture. Run by tools/make-artwork.sh, which also makes banner.gif.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "artwork: %s\n", qPrintable(why));
    std::exit(1);
}

// A font by family, refused if the machine would hand over another one in its place.
QFont font(const QString& family, QFont::Weight weight,
           QFont::Stretch stretch = QFont::Unstretched) {
    QFont f(family);
    f.setWeight(weight);
    f.setStretch(stretch);
    f.setPixelSize(100);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo got(f);
    if (got.family() != family)
        fail(QStringLiteral("font \"%1\" is missing (got \"%2\"); install fonts-dejavu-core and "
                            "fonts-liberation")
                 .arg(family, got.family()));
    return f;
}

// What stretches text set at the origin to fill box exactly.
QTransform fitting(const QFont& f, const QString& text, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF r = path.boundingRect();
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / r.width(), box.height() / r.height());
    t.translate(-r.left(), -r.top());
    return t;
}

// The outline of text, stretched to fill box exactly.
QPainterPath fitted(const QFont& f, const QString& text, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    return fitting(f, text, box).map(path);
}

void save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void write(const QByteArray& bytes, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The icon: a blue psi on a yellow square with PSICOLOGIA in green along the bottom.

const QColor iconYellow(0xff, 0xd4, 0x00);
const QColor iconBlue(0x15, 0x40, 0xc8);
const QColor iconGreen(0x12, 0x85, 0x30);

// The 16-colour palette of the two smallest icons: the three icon colours first, then the
// usual Windows colours to fill up the table.
const std::array<QRgb, 16> iconPalette = {
    iconYellow.rgb(),  iconBlue.rgb(),    iconGreen.rgb(),     qRgb(0, 0, 0),
    qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),   qRgb(0, 0, 128),
    qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128),
    qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 0, 255),   qRgb(255, 255, 255),
};

// The small sizes, pixel by pixel: '.' yellow, '#' blue, 'g' green. At 16, 20 and 24 pixels a
// green bar stands for the word.
constexpr std::array<std::string_view, 16> icon16 = {
    "................", ".###..####..###.", "..##...##...##..", "..##...##...##..",
    "..##...##...##..", "..##...##...##..", "..###..##..###..", "...###.##.###...",
    "....########....", "......####......", ".......##.......", ".....######.....",
    "................", ".gggggggggggggg.", ".gggggggggggggg.", "................",
};

constexpr std::array<std::string_view, 20> icon20 = {
    "....................", ".####..######..####.", "..##.....##.....##..", "..##.....##.....##..",
    "..##.....##.....##..", "..##.....##.....##..", "..##.....##.....##..", "..###....##....###..",
    "...###...##...###...", "....####.##.####....", "......########......", "........####........",
    ".........##.........", ".........##.........", ".........##.........", ".......######.......",
    "....................", ".gggggggggggggggggg.", ".gggggggggggggggggg.", "....................",
};

constexpr std::array<std::string_view, 24> icon24 = {
    "........................", ".#####..########..#####.", "..###.....####.....###..",
    "..###.....####.....###..", "..###.....####.....###..", "..###.....####.....###..",
    "..###.....####.....###..", "..###.....####.....###..", "..###.....####.....###..",
    "..####....####....####..", "...####...####...####...", "....#####.####.#####....",
    "......############......", "........########........", "..........####..........",
    "..........####..........", "..........####..........", "..........####..........",
    "........########........", "........................", ".gggggggggggggggggggggg.",
    ".gggggggggggggggggggggg.", ".gggggggggggggggggggggg.", "........................",
};

// The psi of the 32-pixel icon, rows 0 to 24; the word goes underneath.
constexpr std::array<std::string_view, 25> psi32 = {
    "................................", "..######...##########...######..",
    "...####.......####.......####...", "...####.......####.......####...",
    "...####.......####.......####...", "...####.......####.......####...",
    "...####.......####.......####...", "...####.......####.......####...",
    "...####.......####.......####...", "...####.......####.......####...",
    "...####.......####.......####...", "...#####......####......#####...",
    "....####......####......####....", "....#####.....####.....#####....",
    ".....#####....####....#####.....", "......######..####..######......",
    ".......##################.......", ".........##############.........",
    "............########............", "..............####..............",
    "..............####..............", "..............####..............",
    ".............######.............", "..........############..........",
    "................................",
};

// Capitals three pixels wide (I one) and five high, for PSICOLOGIA at 32 pixels.
struct Glyph {
    char letter;
    std::array<std::string_view, 5> rows;
};
constexpr std::array<Glyph, 8> tinyFont = {{
    {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'I', {"#", "#", "#", "#", "#"}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'L', {"#.", "#.", "#.", "#.", "##"}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
}};

const Glyph& tinyGlyph(char c) {
    for (const Glyph& g : tinyFont)
        if (g.letter == c)
            return g;
    fail(QStringLiteral("no tiny glyph for %1").arg(QChar(c)));
}

// Sets PSICOLOGIA in the tiny capitals from (x0, y0), one pixel between letters; kerned, C-O
// and L-O touch at a corner. Returns the width it took.
template <typename Put>
int tinyWord(int x0, int y0, bool kerned, Put put) {
    int x = x0;
    const std::string_view word = "PSICOLOGIA";
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Glyph& g = tinyGlyph(word[i]);
        for (int y = 0; y < 5; ++y)
            for (int dx = 0; dx < int(g.rows[y].size()); ++dx)
                if (g.rows[y][dx] != '.')
                    put(x + dx, y0 + y);
        x += int(g.rows[0].size());
        const bool touching =
            i + 1 < word.size() && word[i + 1] == 'O' && (word[i] == 'C' || word[i] == 'L');
        if (!(kerned && touching))
            x += 1;
    }
    return x - 1 - x0;
}

// The sizes drawn pixel by pixel in the 16 colours: 16, 20, 24 and 32.
QImage indexedIcon(int size) {
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorCount(int(iconPalette.size()));
    for (int i = 0; i < int(iconPalette.size()); ++i)
        image.setColor(i, iconPalette[i]);
    image.fill(0);
    auto stamp = [&](int y, std::string_view row) {
        if (int(row.size()) != size)
            fail(QStringLiteral("row %1 of the %2-pixel icon is %3 wide")
                     .arg(y)
                     .arg(size)
                     .arg(row.size()));
        for (int x = 0; x < size; ++x)
            if (row[x] != '.')
                image.setPixel(x, y, row[x] == 'g' ? 2 : 1);
    };
    auto stampAll = [&](const auto& rows) {
        for (int y = 0; y < int(rows.size()); ++y)
            stamp(y, rows[y]);
    };
    switch (size) {
        case 16:
            stampAll(icon16);
            return image;
        case 20:
            stampAll(icon20);
            return image;
        case 24:
            stampAll(icon24);
            return image;
        case 32:
            break;
        default:
            fail(QStringLiteral("no %1-pixel drawing of the icon").arg(size));
    }
    stampAll(psi32);
    // Thirty-two pixels hold the ten letters only if C-O and L-O touch at a corner.
    const int width = tinyWord(0, 26, true, [&](int x, int y) { image.setPixel(x, y, 2); });
    if (width != 32)
        fail(QStringLiteral("the word takes %1 pixels in the 32-pixel icon").arg(width));
    return image;
}

// The sizes drawn from outlines: 40 pixels and up. At 40 the word is set in the tiny capitals,
// whole pixels; an outline that small would blur.
QImage vectorIcon(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const bool tiny = size < 48;

    // The square, a touch lighter at the top on the larger sizes.
    QLinearGradient sky(0, 0, 0, s);
    sky.setColorAt(0, size >= 64 ? iconYellow.lighter(112) : iconYellow);
    sky.setColorAt(1, size >= 64 ? iconYellow.darker(104) : iconYellow);
    p.fillRect(QRectF(0, 0, s, s), sky);

    // The letter's box on whole pixels, so its serifs and stems start on a pixel's edge.
    const QRectF psiBox = tiny ? QRectF(4, 2, s - 8, std::round(0.70 * s))
                               : QRectF(0.10 * s, 0.04 * s, 0.80 * s, 0.70 * s);
    const QPainterPath psi =
        fitted(font(QStringLiteral("DejaVu Serif"), QFont::Bold), QStringLiteral("\u03A8"), psiBox);
    if (size >= 64) {
        // A soft shadow under the letter on the sizes where it can be seen.
        p.fillPath(psi.translated(0.012 * s, 0.016 * s), QColor(0x80, 0x60, 0x00, 90));
    }
    p.fillPath(psi, iconBlue);
    p.end();

    if (tiny) {
        const int width = 34;  // the unkerned word
        const int x0 = (size - width) / 2;
        const int y0 = size - 7;
        tinyWord(x0, y0, false, [&](int x, int y) { image.setPixel(x, y, iconGreen.rgb()); });
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    // The word: its capital height and baseline on whole pixels so it stays crisp.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal capHeight = std::round(0.145 * s);
    const qreal baseline = std::round(0.955 * s);
    const qreal margin = std::round(0.04 * s);
    const QPainterPath word = fitted(
        font(QStringLiteral("Liberation Sans Narrow"), QFont::Bold), QStringLiteral("PSICOLOGIA"),
        QRectF(margin, baseline - capHeight, s - 2 * margin, capHeight));
    p.fillPath(word, iconGreen);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Little-endian numbers, as the icon format stores them.
void u8(QByteArray& b, int v) {
    b.append(char(v & 0xff));
}
void u16(QByteArray& b, int v) {
    u8(b, v);
    u8(b, v >> 8);
}
void u32(QByteArray& b, quint32 v) {
    u16(b, int(v & 0xffff));
    u16(b, int(v >> 16));
}

// One image of an icon file, and the colour depth its directory entry gives.
struct IconImage {
    QByteArray body;
    int depth;
};

// An image up to 128 pixels as a bitmap: its header, its colour table when it has 16 colours, its
// rows of 4-bit indices or 32-bit colours, then the transparency mask, bottom row first.
IconImage iconBitmap(const QImage& image) {
    const int w = image.width(), h = image.height();
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int depth = indexed ? 4 : 32;
    const int colourStride = ((w * depth + 31) / 32) * 4;
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray body;
    u32(body, 40);
    u32(body, quint32(w));
    u32(body, quint32(2 * h));  // the colours, then the transparency mask
    u16(body, 1);
    u16(body, depth);
    u32(body, 0);
    u32(body, quint32((colourStride + maskStride) * h));
    u32(body, 0);
    u32(body, 0);
    u32(body, indexed ? 16 : 0);
    u32(body, 0);
    if (indexed) {
        if (image.colorCount() != 16)
            fail(QStringLiteral("a 4-bit icon image needs 16 colours"));
        for (QRgb c : image.colorTable()) {
            u8(body, qBlue(c));
            u8(body, qGreen(c));
            u8(body, qRed(c));
            u8(body, 0);
        }
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = h - 1; y >= 0; --y) {  // bottom row first
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            if (indexed) {
                if (x % 2 == 0)
                    row.append(char(image.pixelIndex(x, y) << 4));
                else
                    row[row.size() - 1] = char(row.back() | image.pixelIndex(x, y));
            } else {
                const QRgb c = argb.pixel(x, y);
                u8(row, qBlue(c));
                u8(row, qGreen(c));
                u8(row, qRed(c));
                u8(row, qAlpha(c));
            }
        }
        row.resize(colourStride, '\0');
        body.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        body.append(row);
    }
    return {body, depth};
}

// A Windows icon file: each image of 16 colours goes in as a 4-bit bitmap, a full-colour image
// up to 128 pixels as a 32-bit bitmap, and larger ones as PNG.
QByteArray icoFile(const std::vector<QImage>& images) {
    std::vector<IconImage> entries;
    for (const QImage& image : images) {
        if (image.width() > 128) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            entries.push_back({png, 32});
        } else {
            entries.push_back(iconBitmap(image));
        }
    }

    QByteArray file;
    u16(file, 0);
    u16(file, 1);  // an icon, not a cursor
    u16(file, int(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width(), h = images[i].height();
        const IconImage& entry = entries[i];
        u8(file, w >= 256 ? 0 : w);
        u8(file, h >= 256 ? 0 : h);
        u8(file, entry.depth == 4 ? 16 : 0);
        u8(file, 0);
        u16(file, 1);
        u16(file, entry.depth);
        u32(file, quint32(entry.body.size()));
        u32(file, offset);
        offset += quint32(entry.body.size());
    }
    for (const IconImage& entry : entries)
        file.append(entry.body);
    return file;
}

// ---------------------------------------------------------------------------------------------
// The banner: "Cuestionario Vorlune" in steel letters on black, turning over about its
// horizontal axis once in 22 frames. Frame 0 faces the viewer squarely.

constexpr int bannerWidth = 300;
constexpr int bannerHeight = 60;
constexpr int bannerFrames = 22;

// Every colour of the banner lies on one line from black to a bluish white, so the frames go
// into a GIF palette of 256 entries without any loss or dithering.
QColor steel(qreal t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(0.92 * t), float(0.94 * t), float(0.98 * t));
}

QList<QRgb> steelPalette() {
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(steel(i / 255.0).rgb());
    return table;
}

// The lettering, upright, centred on the origin, in banner pixels; and where its V stands.
const QString bannerWords = QStringLiteral("Cuestionario Vorlune");
const QRectF bannerBox(-141, -19, 282, 38);

QPainterPath bannerText() {
    return fitted(font(QStringLiteral("Liberation Serif"), QFont::Bold), bannerWords, bannerBox);
}

QRectF bannerV() {
    const QFont f = font(QStringLiteral("Liberation Serif"), QFont::Bold);
    const QString before = bannerWords.left(bannerWords.indexOf(QLatin1Char('V')));
    QPainterPath v;
    v.addText(QFontMetricsF(f).horizontalAdvance(before), 0, f, QStringLiteral("V"));
    return fitting(f, bannerWords, bannerBox).map(v).boundingRect();
}

// The steel of the word's face, its bright and dark bands sliding as it tilts (cosine c, sine s);
// the back is duller.
QLinearGradient faceMetal(const QRectF& box, qreal c, qreal s, bool front, qreal depth,
                          qreal light) {
    const qreal slide = 0.30 * s;
    const qreal shift = front ? 0 : -depth * s;
    QLinearGradient metal(0, box.top() * c + shift, 0, box.bottom() * c + shift);
    auto stop = [&](qreal at, qreal t) {
        metal.setColorAt(std::clamp(at + slide, 0.0, 1.0), steel(t * light));
    };
    metal.setColorAt(0, steel(0.95 * light));
    stop(0.10, 1.00);
    stop(0.42, 0.62);
    stop(0.52, 0.30);
    stop(0.60, 0.78);
    stop(0.85, 0.55);
    metal.setColorAt(1, steel(0.40 * light));
    return metal;
}

// A four-pointed glint at a point of the word as it tilts (cosine c), glow from 0 to 1.
void drawGlint(QPainter& p, QPointF at, qreal r, qreal c, qreal glow) {
    at.setY(at.y() * c);
    QPainterPath star;
    star.moveTo(at + QPointF(-r, 0));
    star.quadTo(at, at + QPointF(0, -r));
    star.quadTo(at, at + QPointF(r, 0));
    star.quadTo(at, at + QPointF(0, r));
    star.quadTo(at, at + QPointF(-r, 0));
    QRadialGradient halo(at, r * 0.5);
    QColor core = steel(1.0), edge = steel(1.0);
    core.setAlphaF(float(glow));
    edge.setAlphaF(0);
    halo.setColorAt(0, core);
    halo.setColorAt(1, edge);
    p.fillPath(star, steel(1.0));
    p.setBrush(halo);
    p.setPen(Qt::NoPen);
    p.drawEllipse(at, r * 0.5, r * 0.5);
}

// Draws one frame of the banner with the painter's origin at the middle of the lettering, in
// banner pixels; the painter's own scale sets the size, so the outlines are drawn at that size.
void drawBanner(QPainter& p, int frame) {
    const qreal angle = 2 * std::numbers::pi * frame / bannerFrames;
    const qreal c = std::cos(angle), s = std::sin(angle);
    const bool front = c >= 0;
    const QPainterPath text = bannerText();
    const QRectF box = text.boundingRect();

    // Seen on edge, the letters' thickness shows as a band between front and back.
    const qreal depth = 6;
    auto face = [&](qreal z) { return QTransform(1, 0, 0, c, 0, -z * s).map(text); };
    const int layers = 24;
    for (int i = 0; i <= layers; ++i) {
        const qreal z = depth * (front ? layers - i : i) / layers;
        p.fillPath(face(z), steel(0.22 + 0.18 * std::abs(s) * (i + 1) / (layers + 1)));
    }

    // A darker rim, then the face, then a bright line along the upper edges of the strokes.
    const QPainterPath shown = face(front ? 0 : depth);
    const qreal light = (0.55 + 0.45 * std::abs(c)) * (front ? 1.0 : 0.6);
    QPen rim(steel(0.45 * light), 1.2);
    rim.setJoinStyle(Qt::RoundJoin);
    p.strokePath(shown, rim);
    p.fillPath(shown, faceMetal(box, c, s, front, depth, light));
    if (std::abs(c) > 0.3) {
        const QPainterPath lit =
            shown.subtracted(shown.translated(0, 1.0 * (front ? 1 : -1) * std::abs(c)));
        QColor shine = steel(1.0);
        shine.setAlphaF(float(0.85 * light));
        p.fillPath(lit, shine);
    }

    // Two glints on the polished metal while it faces the viewer.
    if (front && c > 0.8) {
        const qreal glow = (c - 0.8) / 0.2;
        drawGlint(p, QPointF(box.left() + 9, box.top() + 4), 7 * glow, c, glow);
        const QRectF v = bannerV();
        drawGlint(p, QPointF(v.left() + 4, v.top() + 1), 5 * glow, c, glow);
    }
}

QImage bannerFrame(int frame, int scale) {
    QImage image(bannerWidth * scale, bannerHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(bannerWidth / 2.0, bannerHeight / 2.0);
    drawBanner(p, frame);
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------
// The button pictures, drawn on a 32-unit grid at any multiple of 32 pixels.

QImage exitPicture(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 3, 3);

    // The doorway on the right, open.
    QPen frame(Qt::white, 2.0);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(20, 28), QPointF(20, 4), QPointF(29, 4), QPointF(29, 28)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygonF({QPointF(20, 4), QPointF(25, 6.5), QPointF(25, 29.5), QPointF(20, 28)}));

    // The figure running out through it.
    auto limb = [&](std::initializer_list<QPointF> points, qreal width) {
        QPen pen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF(QList<QPointF>(points)));
    };
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(13.6, 5.6), 2.5, 2.5);
    limb({QPointF(12.4, 10.0), QPointF(10.0, 17.0)}, 3.6);                       // body
    limb({QPointF(12.2, 10.6), QPointF(15.6, 13.2), QPointF(18.4, 11.0)}, 2.2);  // front arm
    limb({QPointF(11.8, 10.8), QPointF(8.4, 12.6), QPointF(6.6, 10.0)}, 2.2);    // back arm
    limb({QPointF(10.2, 16.8), QPointF(14.6, 20.0), QPointF(14.6, 26.0), QPointF(17.0, 26.0)},
         2.6);                                                                // front leg
    limb({QPointF(9.8, 17.0), QPointF(7.6, 22.0), QPointF(3.6, 24.2)}, 2.6);  // back leg

    // The way out.
    limb({QPointF(3.5, 29.0), QPointF(11.5, 29.0)}, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(15.0, 29.0), QPointF(11.0, 26.4), QPointF(11.0, 31.6)}));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage resultsPicture(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, 31, 31));

    const QPainterPath mark = fitted(font(QStringLiteral("DejaVu Sans"), QFont::Bold),
                                     QStringLiteral("?"), QRectF(10.0, 5.0, 12.0, 22.0));
    p.fillPath(mark, QColor(0xd0, 0x10, 0x10));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------------------------
// The installer wizard's side picture on its welcome and finish pages: on the black of the
// program's home window, the icon large and the banner's still lettering beneath it.

// The strip the wizard's welcome and finish pages leave it at 100 %; at a larger scale the strip
// grows with the screen, and the picture is drawn at that size (the wizard picks the one for its
// screen).
constexpr int wizardWidth = 164;
constexpr int wizardHeight = 314;

QImage wizardPicture(int percent) {
    const auto scaled = [percent](qreal length) { return std::round(length * percent / 100); };
    const int width = int(scaled(wizardWidth)), height = int(scaled(wizardHeight));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    // 96 dpi in the file's header whatever screen the tool runs on, so the file comes out the same.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter p(&image);

    // The icon drawn at its size here, on whole pixels, and the lettering as wide as it.
    const int iconSize = int(scaled(144));
    const qreal letteringScale = iconSize / bannerBox.width();
    const qreal letteringHeight = bannerBox.height() * letteringScale;
    const qreal gap = scaled(22);
    const qreal top = std::round((height - iconSize - gap - letteringHeight) / 2);
    p.drawImage(QPoint((width - iconSize) / 2, int(top)), vectorIcon(iconSize));

    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width / 2.0, top + iconSize + gap + letteringHeight / 2);
    p.scale(letteringScale, letteringScale);
    drawBanner(p, 0);
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: artwork RESOURCE-DIR FRAME-DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir frames(QString::fromLocal8Bit(argv[2]));
    if (!out.exists() || !QDir().mkpath(frames.path()))
        fail(QStringLiteral("no folder %1 or %2").arg(out.path(), frames.path()));

    // Every size Windows asks for at 100 % to 200 %, each drawn at that size, in the .ico and as
    // a PNG file each: the program's own window icon holds the same drawings (ui/artwork.cpp), so
    // its title bar and taskbar button are as sharp as Explorer's icon. The desktops of Linux get
    // the sizes of their icon theme.
    // The pixel-drawn sizes go in twice, in 16 colours and the same pixels in full colour, which
    // is what Windows takes where it has both, and what every drawing of icons handles.
    std::vector<QImage> icon;
    for (int size : {16, 20, 24, 32}) {
        const QImage drawn = indexedIcon(size);
        save(drawn, out.filePath(QStringLiteral("icon-%1.png").arg(size)));
        icon.push_back(drawn);
        icon.push_back(drawn.convertToFormat(QImage::Format_ARGB32));
    }
    for (int size : {40, 48, 64, 256}) {
        icon.push_back(vectorIcon(size));
        save(icon.back(), out.filePath(QStringLiteral("icon-%1.png").arg(size)));
    }
    save(vectorIcon(128), out.filePath(QStringLiteral("icon-128.png")));
    write(icoFile(icon), out.filePath(QStringLiteral("velquira.ico")));

    const QList<QRgb> palette = steelPalette();
    for (int i = 0; i < bannerFrames; ++i)
        save(bannerFrame(i, 1).convertToFormat(QImage::Format_Indexed8, palette,
                                               Qt::ThresholdDither),
             frames.filePath(QStringLiteral("banner-%1.png").arg(i, 2, 10, QLatin1Char('0'))));
    save(bannerFrame(0, 2), out.filePath(QStringLiteral("banner@2x.png")));

    save(exitPicture(32), out.filePath(QStringLiteral("salir.png")));
    save(exitPicture(64), out.filePath(QStringLiteral("salir@2x.png")));
    save(resultsPicture(32), out.filePath(QStringLiteral("resultados.png")));
    save(resultsPicture(64), out.filePath(QStringLiteral("resultados@2x.png")));

    // Qt writes a full-colour image as the uncompressed 24-bit bitmap the wizard takes: one for
    // each scale Windows offers up to 200 %.
    for (int percent : {100, 125, 150, 175, 200}) {
        const QString name = percent == 100 ? QStringLiteral("wizard.bmp")
                                            : QStringLiteral("wizard-%1.bmp").arg(percent);
        if (!wizardPicture(percent).save(out.filePath(name), "BMP"))
            fail(QStringLiteral("cannot write %1").arg(name));
    }
    return 0;
}
