// Recording answers and adding them up.
#include "core/answers.hpp"

#include "core/arguments.hpp"

namespace velquira {

void AnswerStore::record(int item, int index) {
    if (!inRange(item, 1, itemCount) || !inRange(index, 0, positionCount - 1)) {
        return;
    }
    answers_[item - 1] = static_cast<std::int16_t>(index + 1);
}

Answer AnswerStore::answer(int item) const {
    if (!inRange(item, 1, itemCount)) {
        return std::nullopt;
    }
    return answers_[item - 1];
}

Total AnswerStore::total() const {
    Total sum = 0;
    for (const Answer& a : answers_) {
        sum = static_cast<Total>(sum + a.value_or(0));
    }
    return sum;
}

}  // namespace velquira
