// Where everything sits on the three questionnaire pages, in twips as the layout is written, with
// the texts that belong to the pages themselves (titles, buttons, instructions).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/catalogue.hpp"
#include "ui/twips.hpp"

namespace velquira::ui {

// Twips between the left edges of neighbouring option buttons in a row.
inline constexpr int optionPitch = 375;

// One item: its frame of seven options between its two statements.
struct ItemRowLayout {
    int item;
    std::string_view frame;
    TwipRect frameRect;
    TwipRect firstOption;  // inside the frame; the other six follow optionPitch apart
    std::string_view leftLabel;
    TwipRect leftRect;
    std::string_view rightLabel;
    TwipRect rightRect;
    bool rightSizedToText;
};

enum class PageAction { GoToPage2, GoToPage3, ShowResult, LeaveTest };
enum class ButtonPicture { None, Exit, Result };

struct PageButtonLayout {
    std::string_view name;
    std::string_view caption;
    TwipRect rect;
    ButtonPicture picture;  // shown above the caption
    PageAction action;
};

// The framed instructions at the top of page 1.
struct InstructionsLayout {
    std::string_view frame;
    std::string_view caption;
    TwipRect frameRect;
    std::string_view label;
    std::string_view text;
    TwipRect labelRect;  // inside the frame
};

struct PageLayout {
    int page;
    std::string_view title;
    int clientWidth;
    int clientHeight;
    int headingTop;
    std::array<int, positionCount> headingLefts;  // the column headings "1" .. "7"
    std::span<const ItemRowLayout> rows;          // top to bottom, in item order
    std::span<const PageButtonLayout> buttons;    // in Tab order
    bool buttonsFirst;                            // whether Tab visits the buttons before the rows
    const InstructionsLayout* instructions;       // nullptr where there are none
};

// The layout of page 1, 2 or 3; any other number is out of range.
const PageLayout& pageLayout(int page);

}  // namespace velquira::ui
