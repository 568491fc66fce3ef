// The program's pictures: its icon, the banner and the two picture-button images.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace velquira::ui {

// The icon every window carries, at every size there is a drawing for.
QIcon programIcon();

// The first frame of the banner, sharp at the given device pixel ratio.
QPixmap banner(qreal devicePixelRatio);

// The pictures of page 3's buttons.
QIcon exitPicture();
QIcon resultPicture();

}  // namespace velquira::ui
