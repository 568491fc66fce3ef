// Recording answers and adding them up.
#include "core/answers.hpp"

namespace velquira {
namespace {

// Empty plus empty is 0, empty plus a value is the value, two values add.
Answer add(const Answer& a, const Answer& b) {
    return static_cast<std::int16_t>(a.value_or(0) + b.value_or(0));
}

}  // namespace

bool AnswerStore::record(int item, int index) {
    if (item < 1 || item > itemCount || index < 0 || index >= positionCount) {
        return false;
    }
    slots_[item - 1] = static_cast<std::int16_t>(index + 1);
    return true;
}

Answer AnswerStore::respuesta(int item) const {
    if (item < 1 || item > itemCount) {
        return std::nullopt;
    }
    return slots_[item - 1];
}

std::int16_t AnswerStore::total() const {
    return resultado(slots_).value_or(0);
}

AnswerStore& Module1() {
    static AnswerStore store;
    return store;
}

Answer resultado(std::span<const Answer, itemCount> respuestas) {
    Answer sum = respuestas[0];
    for (std::size_t i = 1; i < respuestas.size(); ++i) {
        sum = add(sum, respuestas[i]);
    }
    return sum;
}

}  // namespace velquira
