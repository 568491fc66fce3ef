// The five result bands, the message each one shows, and how a message's lines are joined.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/answers.hpp"

namespace velquira {

// 1 is the calmest type B, 5 the extreme type A.
enum class ScoreBand { B2 = 1, ModerateB = 2, AB = 3, ModerateA = 4, ExtremeA = 5 };

// The band of any total; the boundaries 29, 59, 80 and 108 belong to the lower band.
ScoreBand bandOf(Total total);

struct Report {
    std::string title;
    std::string text;  // lines joined by joinLines
};

// The message of a band (a value outside the enumeration: see core/arguments.hpp; empty).
Report reportFor(ScoreBand band);

// The lines of a message box's text, joined with CR LF as message boxes take them.
std::string joinLines(std::span<const std::string_view> lines);
std::string joinLines(std::initializer_list<std::string_view> lines);

}  // namespace velquira
