// The yardstick for opening a page: a window with page 3's widgets, built by plain code.
#pragma once

#include <QWidget>

namespace velquira::bench {

// Eight frames of seven radio buttons, sixteen word-wrapped statements and two picture buttons,
// placed with fixed rectangles, in the fonts and colours of a page. With headings it also has the
// seven column numbers, which makes it the same set of widgets as page 3.
class ReferencePage : public QWidget {
  public:
    explicit ReferencePage(bool headings);
};

}  // namespace velquira::bench
