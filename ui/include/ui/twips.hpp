// Window layouts are written in twips (1/1440 inch); this turns them into device-independent
// pixels.
#pragma once

#include <QRect>
#include <QSize>

namespace velquira::ui {

inline constexpr int twipsPerPixel = 15;  // at 96 dots per inch

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// Rounds to the nearest pixel.
constexpr int pixels(int twips) {
    return (twips >= 0 ? twips + twipsPerPixel / 2 : twips - twipsPerPixel / 2) / twipsPerPixel;
}

// Edges are rounded, not sizes, so rectangles that touch in twips still touch in pixels.
constexpr QRect toPixels(TwipRect r) {
    const int left = pixels(r.left);
    const int top = pixels(r.top);
    return QRect(left, top, pixels(r.left + r.width) - left, pixels(r.top + r.height) - top);
}

constexpr QSize toPixels(int widthTwips, int heightTwips) {
    return QSize(pixels(widthTwips), pixels(heightTwips));
}

}  // namespace velquira::ui
