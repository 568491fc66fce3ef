// The three questionnaire pages as they are laid out, every rectangle in twips.
#include "ui/pagelayouts.hpp"

#include <algorithm>

#include "core/arguments.hpp"
#include "ui/objectnames.hpp"

namespace velquira::ui {
namespace {

// The texts in these tables are reproduced exactly as the program shows them, spacing included:
// page 1's button " Ir a página 2" opens with a space, and the instructions name a "Resultado"
// button that page 3 calls "Resultados".

constexpr InstructionsLayout page1Instructions{
    .frame = {.name = names::page1::instructionsFrame, .rect = {75, 225, 6240, 1140}},
    .caption = "Indicaciones",
    .label = {.name = names::page1::instructions, .rect = {225, 300, 5115, 765}},
    .text =
        "Marque las opciones bajo el número que indica con más precisión dónde siente usted "
        "que está en las siguientes escalas y luego pulse \"Resultado\", al final del "
        "formulario.",
};

// The statements' labels keep the layout's names: on each page "Label4_k" counts the statements
// in the order they were drawn, so the same name is a right-hand statement on one page and a
// left-hand one on another.
constexpr std::array<ItemRowLayout, 5> page1Rows{{
    {.item = 1,
     .frame = {.name = "Frame2", .rect = {1725, 2025, 2715, 615}},
     .firstOption = {75, 150, 315, 315},
     .left = {.name = "Label2", .rect = {75, 2100, 1620, 510}},
     .right = {.name = "Label4_0", .rect = {4500, 2175, 1740, 390}}},
    {.item = 2,
     .frame = {.name = "Frame3", .rect = {1725, 2700, 2715, 540}},
     .firstOption = {75, 150, 315, 315},
     .left = {.name = "Label4_2", .rect = {75, 2775, 1665, 465}},
     .right = {.name = "Label4_1", .rect = {4500, 2925, 1785, 210}},
     .rightSizedToText = true},
    {.item = 3,
     .frame = {.name = "Frame4", .rect = {1725, 3300, 2715, 540}},
     .firstOption = {75, 150, 315, 315},
     .left = {.name = "Label4_4", .rect = {75, 3450, 1665, 240}},
     .right = {.name = "Label4_3", .rect = {4500, 3450, 1665, 240}}},
    {.item = 4,
     .frame = {.name = "Frame5", .rect = {1725, 3900, 2715, 540}},
     .firstOption = {75, 150, 315, 315},
     .left = {.name = "Label4_6", .rect = {75, 3975, 1665, 390}},
     .right = {.name = "Label4_5", .rect = {4500, 3975, 1890, 465}}},
    {.item = 5,
     .frame = {.name = "Frame6", .rect = {1725, 4500, 2715, 540}},
     .firstOption = {75, 150, 315, 315},
     .left = {.name = "Label4_8", .rect = {75, 4575, 1590, 615}},
     .right = {.name = "Label4_7", .rect = {4500, 4650, 1665, 390}}},
}};

constexpr std::array<PageButtonLayout, 1> page1Buttons{{
    {.button = {.name = names::page1::next, .rect = {4950, 5250, 1215, 390}},
     .caption = " Ir a página 2",
     .action = PageAction::NextPage},
}};

constexpr std::array<ItemRowLayout, 7> page2Rows{{
    {.item = 6,
     .frame = {.name = "Frame1", .rect = {1725, 375, 2865, 690}},
     .firstOption = {150, 225, 240, 315},
     .left = {.name = "Label4_0", .rect = {225, 450, 1440, 465}},
     .right = {.name = "Label4_8", .rect = {4725, 450, 1590, 465}}},
    {.item = 7,
     .frame = {.name = "Frame2", .rect = {1725, 1050, 2865, 690}},
     .firstOption = {150, 225, 240, 315},
     .left = {.name = "Label4_2", .rect = {225, 1125, 1365, 315}},
     .right = {.name = "Label4_1", .rect = {4650, 1200, 1590, 315}}},
    {.item = 8,
     .frame = {.name = "Frame3", .rect = {1725, 1725, 2865, 690}},
     .firstOption = {150, 225, 225, 345},
     .left = {.name = "Label4_4", .rect = {225, 1800, 1365, 465}},
     .right = {.name = "Label4_3", .rect = {4650, 1875, 1515, 465}}},
    {.item = 9,
     .frame = {.name = "Frame4", .rect = {1725, 2400, 2865, 615}},
     .firstOption = {150, 225, 240, 315},
     .left = {.name = "Label4_6", .rect = {225, 2475, 1365, 465}},
     .right = {.name = "Label4_5", .rect = {4650, 2475, 1365, 465}}},
    {.item = 10,
     .frame = {.name = "Frame5", .rect = {1725, 3000, 2865, 615}},
     .firstOption = {150, 225, 240, 315},
     .left = {.name = "Label4_9", .rect = {225, 3075, 1365, 840}},
     .right = {.name = "Label4_7", .rect = {4650, 3075, 1815, 840}}},
    {.item = 11,
     .frame = {.name = "Frame6", .rect = {1725, 3975, 2865, 615}},
     .firstOption = {150, 225, 240, 315},
     .left = {.name = "Label4_11", .rect = {225, 4125, 1365, 315}},
     .right = {.name = "Label4_10", .rect = {4650, 4050, 1665, 390}}},
    {.item = 12,
     .frame = {.name = "Frame7", .rect = {1725, 4575, 2865, 540}},
     .firstOption = {150, 150, 240, 315},
     .left = {.name = "Label4_13", .rect = {225, 4725, 1365, 315}},
     .right = {.name = "Label4_12", .rect = {4725, 4725, 1365, 315}}},
}};

constexpr std::array<PageButtonLayout, 1> page2Buttons{{
    {.button = {.name = names::page2::next, .rect = {5025, 5175, 1215, 390}},
     .caption = "Ir a página 3",
     .action = PageAction::NextPage},
}};

constexpr std::array<ItemRowLayout, 8> page3Rows{{
    {.item = 13,
     .frame = {.name = "Frame1", .rect = {2025, 375, 2790, 615}},
     .firstOption = {150, 225, 240, 315},
     .left = {.name = "Label4_0", .rect = {75, 450, 1890, 540}},
     .right = {.name = "Label4_13", .rect = {4875, 525, 1890, 465}}},
    {.item = 14,
     .frame = {.name = "Frame2", .rect = {2025, 975, 2790, 615}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_2", .rect = {75, 1050, 1890, 540}},
     .right = {.name = "Label4_1", .rect = {4875, 1050, 1740, 540}}},
    {.item = 15,
     .frame = {.name = "Frame3", .rect = {2025, 1575, 2790, 615}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_4", .rect = {75, 1725, 1890, 390}},
     .right = {.name = "Label4_3", .rect = {4875, 1725, 1890, 465}}},
    {.item = 16,
     .frame = {.name = "Frame4", .rect = {2025, 2175, 2790, 615}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_6", .rect = {75, 2325, 1890, 465}},
     .right = {.name = "Label4_5", .rect = {4875, 2325, 1890, 465}}},
    {.item = 17,
     .frame = {.name = "Frame5", .rect = {2025, 2775, 2790, 615}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_8", .rect = {75, 2925, 1890, 465}},
     .right = {.name = "Label4_7", .rect = {4875, 2925, 1890, 465}}},
    {.item = 18,
     .frame = {.name = "Frame6", .rect = {2025, 3375, 2790, 615}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_10", .rect = {75, 3525, 1890, 465}},
     .right = {.name = "Label4_9", .rect = {4875, 3450, 1890, 615}}},
    {.item = 19,
     .frame = {.name = "Frame7", .rect = {2025, 4125, 2790, 615}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_12", .rect = {75, 4200, 1890, 465}},
     .right = {.name = "Label4_11", .rect = {4875, 4275, 1890, 615}}},
    {.item = 20,
     .frame = {.name = "Frame8", .rect = {2025, 5025, 2790, 540}},
     .firstOption = {150, 225, 240, 240},
     .left = {.name = "Label4_15", .rect = {75, 5175, 1890, 240}},
     .right = {.name = "Label4_14", .rect = {4875, 5100, 1890, 465}}},
}};

// Resultados comes first in the Tab order although it sits at the right.
constexpr std::array<PageButtonLayout, 2> page3Buttons{{
    {.button = {.name = names::page3::result, .rect = {5550, 5610, 1290, 780}},
     .caption = "Resultados",
     .picture = ButtonPicture::Result,
     .action = PageAction::ShowResult},
    {.button = {.name = names::page3::leave, .rect = {120, 5580, 960, 780}},
     .caption = "Salir",
     .picture = ButtonPicture::Exit,
     .action = PageAction::Leave},
}};

// pages[p - 1] is page p.
constexpr std::array<PageLayout, pageCount> pages{{
    {.title = "¿Cuán estresante es su estilo de vida? (Pag.1)",
     .clientWidth = 6450,
     .clientHeight = 5730,
     .headingTop = 1650,
     .headingLefts = {1875, 2250, 2625, 3000, 3375, 3750, 4125},
     .rows = page1Rows,
     .buttons = page1Buttons,
     .tabOrder = TabOrder::RowsFirst,
     .instructions = &page1Instructions},
    {.title = "Pag.2",
     .clientWidth = 6435,
     .clientHeight = 5655,
     .headingTop = 75,
     .headingLefts = {1950, 2325, 2700, 3075, 3450, 3825, 4200},
     .rows = page2Rows,
     .buttons = page2Buttons,
     .tabOrder = TabOrder::ButtonsFirst},
    {.title = "Pag.3",
     .clientWidth = 6885,
     .clientHeight = 6450,
     .headingTop = 75,
     .headingLefts = {2250, 2625, 3000, 3375, 3750, 4125, 4500},
     .rows = page3Rows,
     .buttons = page3Buttons,
     .tabOrder = TabOrder::ButtonsFirst},
}};

// Each page's rows are exactly its items in the catalogue, top to bottom. The first item that is
// not so (its row missing, out of order, or on another page than its own); 0: none.
constexpr int firstItemWithoutItsRow() {
    for (int p = 1; p <= pageCount; ++p) {
        const int next = firstItemOnPage(p + 1);  // the first item of the page after it
        int expected = firstItemOnPage(p);
        for (const ItemRowLayout& row : pages[static_cast<std::size_t>(p - 1)].rows) {
            if (expected == next) {
                return row.item;  // a row too many: its item belongs on another page
            }
            if (row.item != expected) {
                return std::min(row.item, expected);
            }
            ++expected;
        }
        if (expected != next) {
            return expected;
        }
    }
    return 0;
}
static_assert(firstItemWithoutItsRow() == 0,
              "this item has no row of its own, in item order, on its page in pagelayouts.cpp");

constexpr bool inside(TwipRect r, const PageLayout& page) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= page.clientWidth &&
           r.top + r.height <= page.clientHeight;
}

// Every button and every row's frame lies inside its page's client area; each page but the last
// has a button to the next one, and the last the one for the result. The first page that
// breaks this; 0: none.
constexpr int firstPageOutOfShape() {
    for (int p = 1; p <= pageCount; ++p) {
        const PageLayout& page = pages[static_cast<std::size_t>(p - 1)];
        const PageAction wayOn = p < pageCount ? PageAction::NextPage : PageAction::ShowResult;
        bool hasWayOn = false;
        for (const PageButtonLayout& button : page.buttons) {
            if (!inside(button.button.rect, page)) {
                return p;
            }
            hasWayOn = hasWayOn || button.action == wayOn;
        }
        for (const ItemRowLayout& row : page.rows) {
            if (!inside(row.frame.rect, page)) {
                return p;
            }
        }
        if (!hasWayOn) {
            return p;
        }
    }
    return 0;
}
static_assert(firstPageOutOfShape() == 0,
              "on this page a button or a row's frame lies outside the client area, or the button "
              "to the next page (on the last page: Resultados) is missing");

constexpr PageLayout noPage{};

}  // namespace

const PageLayout& pageLayout(int page) {
    if (!inRange(page, 1, pageCount)) {
        return noPage;
    }
    return pages[static_cast<std::size_t>(page - 1)];
}

}  // namespace velquira::ui
