// The questionnaire's items looked up by number and by page.
#include "core/catalogue.hpp"

#include <array>

#include "core/arguments.hpp"

namespace velquira {
namespace {

constexpr Item noItem{0, 0, {}, {}};

}  // namespace

std::span<const Item, itemCount> catalogue() {
    return questionnaire;
}

const Item& item(int n) {
    if (!inRange(n, 1, itemCount)) {
        return noItem;
    }
    return questionnaire[static_cast<std::size_t>(n - 1)];
}

std::span<const Item> itemsOnPage(int p) {
    if (!inRange(p, 1, pageCount)) {
        return {};
    }
    const int first = firstItemOnPage(p);
    const int count = firstItemOnPage(p + 1) - first;
    return std::span<const Item>(questionnaire)
        .subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

}  // namespace velquira
