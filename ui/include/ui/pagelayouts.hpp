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

// A control the layout names: its object name and its rectangle.
struct Placed {
    std::string_view name;
    TwipRect rect;
};

// One item: its frame of seven options between its two statements.
struct ItemRowLayout {
    int item;
    Placed frame;
    TwipRect firstOption;           // inside the frame; the other six follow optionPitch apart
    Placed left;                    // the calm statement
    Placed right;                   // the driven statement
    bool rightSizedToText = false;  // takes the size of its text instead of its rectangle
};

// What a page button does when clicked.
enum class PageAction { NextPage, ShowResult, Leave };
enum class ButtonPicture { None, Exit, Result };

struct PageButtonLayout {
    Placed button;
    std::string_view caption;
    ButtonPicture picture = ButtonPicture::None;  // shown above the caption
    PageAction action;
};

// The framed instructions at the top of page 1.
struct InstructionsLayout {
    Placed frame;
    std::string_view caption;
    Placed label;  // inside the frame
    std::string_view text;
};

enum class TabOrder { RowsFirst, ButtonsFirst };

struct PageLayout {
    std::string_view title;
    int clientWidth;
    int clientHeight;
    int headingTop;
    std::array<int, positionCount> headingLefts;  // the column headings "1" .. "7"
    std::span<const ItemRowLayout> rows;          // top to bottom, in item order
    std::span<const PageButtonLayout> buttons;    // in Tab order
    TabOrder tabOrder;
    const InstructionsLayout* instructions = nullptr;
};

// The layout of page 1, 2 or 3 (any other page: see core/arguments.hpp; an empty page).
const PageLayout& pageLayout(int page);

}  // namespace velquira::ui
