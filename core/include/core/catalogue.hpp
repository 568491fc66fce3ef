// The twenty questionnaire items: their two statements and the page that shows them.
#pragma once

#include <span>
#include <string_view>

namespace velquira {

inline constexpr int itemCount = 20;
inline constexpr int pageCount = 3;
inline constexpr int positionCount = 7;  // answer positions 1..7, option indices 0..6

struct Item {
    int number;              // 1..20
    int page;                // 1..3
    std::string_view left;   // the calm end, value 1
    std::string_view right;  // the driven end, value 7
};

// All items in order; catalogue()[n - 1] is item n.
std::span<const Item, itemCount> catalogue();

// Item n, for n in 1..20 (any other n: see core/arguments.hpp; an item with no text).
const Item& item(int n);

// The items shown on page p (1..3), top to bottom (any other p: no items).
std::span<const Item> itemsOnPage(int p);

}  // namespace velquira
