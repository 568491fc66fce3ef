// The answer store: one slot per item, written on every selection, kept until the program ends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/catalogue.hpp"

namespace velquira {

// An answer slot: empty until the item is first answered, then the position 1..7.
using Answer = std::optional<std::int16_t>;

class AnswerStore {
  public:
    // Stores index + 1 in item's slot when item is 1..20 and index 0..6; anything else is ignored.
    // Returns whether the slot was written.
    bool record(int item, int index);

    // The slot of item n (respuesta1 .. respuesta20); empty for an n outside 1..20.
    Answer respuesta(int item) const;

    // All twenty slots in item order.
    std::span<const Answer, itemCount> respuestas() const { return slots_; }

    // The total of the twenty slots as resultado adds them (0..140).
    std::int16_t total() const;

  private:
    std::array<Answer, itemCount> slots_{};
};

// The program's one store, alive from start to exit and never cleared.
AnswerStore& Module1();

// Adds the twenty slots strictly in item order, an empty slot counting 0; reads, never writes.
Answer resultado(std::span<const Answer, itemCount> respuestas);

}  // namespace velquira
