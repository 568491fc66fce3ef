// The program's pictures: its icon, the banner and the two picture-button images.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace velquira::ui {

// The icon every window carries, at every size there is a drawing for.
QIcon programIcon();

// The side in device pixels of what an icon engine's scaledPixmap is asked for: Qt 6.4 passes
// it in device pixels, Qt 6.8 and later in logical ones, with the scale beside it.
QSize scaledPixmapSize(const QSize& size, qreal scale);
// What scaledPixmap hands back, drawn at scaledPixmapSize: Qt 6.8 and later take its pixel ratio
// from the picture, Qt 6.4 sets it itself.
QPixmap scaledPixmapResult(QPixmap drawn, qreal scale);

// The first frame of the banner, sharp at the given device pixel ratio.
QPixmap banner(qreal devicePixelRatio);

// The pictures of page 3's buttons.
QIcon exitPicture();
QIcon resultPicture();

}  // namespace velquira::ui
