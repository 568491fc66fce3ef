// The answer store: one slot per item, written on every selection, kept until the program ends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/catalogue.hpp"

namespace velquira {

// An item's answer: empty until the item is first answered, then the position 1..7.
using Answer = std::optional<std::int16_t>;

// The sum of the twenty answers, 0 (nothing answered) to 140 (every item at 7).
using Total = std::int16_t;

class AnswerStore {
  public:
    // Stores index + 1 as item's answer, for item 1..20 and index 0..6 (see core/arguments.hpp).
    void record(int item, int index);

    // Item's answer, for item 1..20 (any other item: empty).
    Answer answer(int item) const;

    // The answers added strictly in item order, an empty one counting 0. Reads, never writes.
    Total total() const;

  private:
    std::array<Answer, itemCount> answers_{};
};

}  // namespace velquira
