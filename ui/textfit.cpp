// Fitting label texts into their rooms, with one cache for what their texts measure.
#include "ui/textfit.hpp"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>

#include <algorithm>
#include <optional>

#include "ui/fonts.hpp"

namespace velquira::ui {
namespace {

// What a label's text measures depends on the text, its font, the width, whether it wraps and the
// screen's dots per inch, and on nothing a page changes: a page made again takes what an earlier
// one measured.
struct TextMeasure {
    QString text;
    QFont font;
    int width;
    bool wordWrap;
    int dpi;
    friend bool operator==(const TextMeasure&, const TextMeasure&) = default;
};

size_t qHash(const TextMeasure& m, size_t seed = 0) {
    return qHashMulti(seed, m.text, m.font, m.width, m.wordWrap, m.dpi);
}

// Each measure is taken the first time it is asked for.
struct Measures {
    std::optional<int> height;      // the label's height for its width
    std::optional<QRect> textRect;  // where its text lies, in the label's coordinates
};

// The one cache. The reference holds until the next call.
Measures& measuresOf(const QLabel* label) {
    static QHash<TextMeasure, Measures> measured;
    return measured[TextMeasure{label->text(), label->font(), label->width(), label->wordWrap(),
                                label->logicalDpiY()}];
}

int neededHeight(const QLabel* label) {
    Measures& m = measuresOf(label);
    if (!m.height) {
        m.height = label->heightForWidth(label->width());
    }
    return *m.height;
}

// Where the label's text lies, as it wraps in the label's width, in the parent's coordinates.
QRect textRect(const QLabel* label) {
    Measures& m = measuresOf(label);
    if (!m.textRect) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
        m.textRect = QFontMetrics(label->font())
                         .boundingRect(QRect(0, 0, label->width(), 100000), flags, label->text());
    }
    return m.textRect->translated(label->pos());
}

// Fonts differ from the ones the layout was drawn with: a text that needs more lines than its
// rectangle holds gets them below, rather than losing its last line.
void growToText(QLabel* label) {
    const int needed = neededHeight(label);
    if (needed > label->height()) {
        label->resize(label->width(), needed);
    }
}

// The label takes the size of its text on one line, keeping its top-left corner.
void sizeToText(QLabel* label) {
    const bool wrap = label->wordWrap();
    label->setWordWrap(false);
    label->adjustSize();
    label->setWordWrap(wrap);
    growToText(label);
}

// The room a label's text may take in its parent: down to whatever lies below it, right to
// whatever lies beside it, and never beyond the parent's contents.
QRect roomFor(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    const QRect own = label->geometry();
    QRect room = parent->contentsRect();
    room.setTopLeft(own.topLeft());
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = other->geometry();
        if (other == label || other->isWindow()) {
            continue;
        }
        if (r.top() > own.top() && r.left() <= own.right() && r.right() >= own.left()) {
            room.setBottom(std::min(room.bottom(), r.top() - 1));
        }
        if (r.left() > own.left() && r.top() <= own.bottom() && r.bottom() >= own.top()) {
            room.setRight(std::min(room.right(), r.left() - 1));
        }
    }
    return room;
}

}  // namespace

void placeText(const FittedText& text) {
    text.label->setGeometry(text.rect);
    if (text.sizedToText) {
        sizeToText(text.label);
    } else {
        growToText(text.label);
    }
}

void fitToRoom(const FittedText& text) {
    if (laidOutFacesInstalled()) {
        return;  // every text fits as laid out
    }
    QLabel* label = text.label;
    const QRect room = roomFor(label);
    QFont font = label->font();
    const qreal smallest = font.pointSizeF() * 0.75;
    const auto whole = [&] {
        if (room.contains(label->geometry())) {
            return true;  // the label has grown to its text
        }
        const QRect lies = textRect(label);
        return room.contains(lies) && label->geometry().contains(lies);
    };
    while (!whole() && font.pointSizeF() - 0.25 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        label->setFont(font);
        placeText(text);
    }
}

}  // namespace velquira::ui
