// Whether a picture of the main window taken from a scaled desktop is the window drawn at that
// scale, or drawn at one pixel per pixel and enlarged, as a compositor enlarges an X client:
//   drawn_at_scale PICTURE.png     (offscreen, with QT_SCALE_FACTOR at the desktop's scale)
// The main window is at the picture's top left corner.
// The main window is drawn here both ways, at the scale and at 1× enlarged to it, and the picture
// compared with each: it passes where it is, pixel for pixel, the first (at most 0.5 % of its
// pixels off by more than 16 of 255 in a colour), and nearer the first than the second.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "support.hpp"

using namespace velquira;

namespace {

// The share of the two pictures' pixels that differ by more than 16 of 255 in some
// colour: 0 for the same picture; a picture of another size differs everywhere.
double differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 1.0;
    }
    qsizetype off = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (qAbs(qRed(p[x]) - qRed(q[x])) > 16 || qAbs(qGreen(p[x]) - qGreen(q[x])) > 16 ||
                qAbs(qBlue(p[x]) - qBlue(q[x])) > 16) {
                ++off;
            }
        }
    }
    return double(off) / double(qsizetype(a.width()) * a.height());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    testing::setUpTestApplication();
    if (QApplication::arguments().size() != 2) {
        std::fprintf(stderr, "usage: drawn_at_scale PICTURE.png\n");
        return 2;
    }
    const QString file = QApplication::arguments().at(1);
    const QImage taken = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (taken.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return 1;
    }

    AnswerStore store;
    ui::Program program(store);
    program.start();
    QWidget* main = program.windows().existing(ui::Window::Main);
    QApplication::processEvents();
    const QImage drawn = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage plain(main->size(), QImage::Format_RGB32);
    plain.fill(Qt::black);
    {
        QPainter painter(&plain);
        main->render(&painter);
    }
    const QImage enlarged =
        plain.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QImage picture = taken.copy(QRect(QPoint(0, 0), drawn.size()));
    const double offDrawn = differing(picture, drawn);
    const double offEnlarged = differing(picture, enlarged);
    std::printf(
        "%s, %d×%d: %.2f %% of its pixels off the window drawn at scale %g (%d×%d), "
        "%.2f %% off the window enlarged from 1×\n",
        qPrintable(file), picture.width(), picture.height(), offDrawn * 100,
        main->devicePixelRatioF(), drawn.width(), drawn.height(), offEnlarged * 100);
    return offDrawn <= 0.005 && offDrawn < offEnlarged ? 0 : 1;
}
