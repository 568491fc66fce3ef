// The one rule for an argument out of range, and the check that applies it.
#pragma once

#include <cassert>

namespace velquira {

// Item numbers, pages, option indices and bands all come from the program's own tables, so no
// user action can put one out of range: a bad argument is a programming error. Debug builds stop
// at the assertion below. Release builds come to no harm: a command with a bad argument does
// nothing, and a query answers empty (an empty slot, list, text or window). Nothing throws, so
// no exception can pass through a Qt slot.
constexpr bool inRange(int value, int first, int last) {
    const bool valid = value >= first && value <= last;
    assert(valid && "argument out of range");
    return valid;
}

}  // namespace velquira
