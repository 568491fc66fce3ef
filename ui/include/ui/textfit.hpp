// Fitting a label's text into the room it was laid out in, whatever the fonts: growing the label
// to its text, and drawing a text that finds no room even so a little smaller.
#pragma once

#include <QRect>

class QLabel;

namespace velquira::ui {

// A label laid out at rect. Word-wrapped, it grows down by what its text needs; sizedToText, it
// takes the size of its text on one line (and grows down as well should that still wrap).
struct FittedText {
    QLabel* label;
    QRect rect;
    bool sizedToText;
};

// Puts the label at its rectangle and grows it to its text, as above.
void placeText(const FittedText& text);

// Where a substitute for the laid-out face leaves the text no room even so, draws it a quarter
// point smaller at a time, in the same face, down to three quarters of its size, placing it again
// each time. The room is the label's parent's contents, down to whatever lies below the label and
// right to whatever lies beside it: call it with every neighbour in place. With the laid-out faces
// installed every text fits as laid out, and nothing changes.
void fitToRoom(const FittedText& text);

}  // namespace velquira::ui
