// Pictures come from the resources compiled into the program.
#include "ui/artwork.hpp"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <array>
#include <cmath>

namespace velquira::ui {

QSize scaledPixmapSize(const QSize& size, qreal scale) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
#else
    Q_UNUSED(scale);
    return size;
#endif
}

QPixmap scaledPixmapResult(QPixmap drawn, qreal scale) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    drawn.setDevicePixelRatio(scale);
#else
    Q_UNUSED(scale);
#endif
    return drawn;
}

namespace {

// The same drawings as the .ico Explorer shows: every size Windows asks of a title bar or a
// taskbar button at 100 % to 200 % is drawn for that size, never scaled from another one.
constexpr std::array<int, 7> iconSides{16, 20, 24, 32, 40, 48, 64};

// Workaround, seen with Qt 6.8.2 and 6.11.2 (no bug id found): Qt's own engine for picture
// files keeps what it drew for one device pixel ratio and hands it out for another size of the
// same number of pixels (after a 32 px icon at 125 %, the 40 px drawing came back as that one).
// The program's icon chooses itself, on every Qt alike: for a side in device pixels that has a
// drawing, that drawing; for any other, the next larger one made smaller (or the largest, made
// larger).
class ProgramIcon : public QIconEngine {
  public:
    ProgramIcon() {
        for (std::size_t i = 0; i < iconSides.size(); ++i) {
            drawings_[i] = QPixmap(QStringLiteral(":/icon-%1.png").arg(iconSides[i]));
        }
    }

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = p->device()->devicePixelRatioF();
        const QSize device(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
        p->drawPixmap(rect, drawn(device, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawn(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return scaledPixmapResult(drawn(scaledPixmapSize(size, scale), mode, state), scale);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({size.width(), size.height(), iconSides.back()});
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : iconSides) {
            sizes << QSize(side, side);
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIcon(*this); }

  private:
    // (a window's icon is never shown disabled or selected: every mode shows the drawing)
    QPixmap drawn(const QSize& device, QIcon::Mode, QIcon::State) const {
        const int side = std::min(device.width(), device.height());
        if (side <= 0) {
            return {};
        }
        std::size_t i = 0;
        while (i + 1 < iconSides.size() && iconSides[i] < side) {
            ++i;
        }
        QPixmap pm = drawings_[i];
        if (iconSides[i] != side) {
            pm = pm.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return pm;
    }

    std::array<QPixmap, iconSides.size()> drawings_;
};

}  // namespace

QIcon programIcon() {
    static const QIcon icon(new ProgramIcon);
    return icon;
}

QPixmap banner(qreal devicePixelRatio) {
    if (devicePixelRatio > 1.0) {
        QPixmap large(QStringLiteral(":/banner@2x.png"));
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    // The banner is an animation; the window shows its first frame as a still picture.
    QImageReader reader(QStringLiteral(":/banner.gif"));
    return QPixmap::fromImage(reader.read());
}

// Decoded once: every page 3 that is built shows the same two pictures.
QIcon exitPicture() {
    static const QIcon icon(QStringLiteral(":/salir.png"));
    return icon;
}

QIcon resultPicture() {
    static const QIcon icon(QStringLiteral(":/resultados.png"));
    return icon;
}

}  // namespace velquira::ui
