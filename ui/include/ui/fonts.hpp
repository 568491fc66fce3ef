// The fonts the windows are drawn in, chosen the same way on every system.
#pragma once

#include <QFont>

namespace velquira::ui {

// Maps "Arial" and "MS Sans Serif" to installed look-alikes and sets the default dialog font.
// Call once, after the application object exists.
void setUpFonts();

// Whether the texts are drawn in faces with Arial's widths, as laid out; otherwise a wider
// substitute is narrowed to them.
bool laidOutFacesInstalled();

// The toolkit's default dialog font: 8.25 point "MS Sans Serif", for every control that has no
// font of its own.
QFont dialogFont();

// Arial at the given point size.
QFont arial(qreal points, bool bold = false);

// Bold 9.75 point "MS Sans Serif", used for headings.
QFont headingFont();

}  // namespace velquira::ui

// The installed face with Arial's metrics that "Arial" and "MS Sans Serif" are drawn in: Liberation
// Sans; in the web build, which carries its own faces (a browser lends a page none of its fonts), a
// subset of it that Liberation's licence, the SIL OFL 1.1, has renamed (tools/web-font.py).
#ifdef Q_OS_WASM
#define ARIAL_METRIC_TWIN "Velquira Sans"
#else
#define ARIAL_METRIC_TWIN "Liberation Sans"
#endif
