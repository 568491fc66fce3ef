// The five result bands and the message each one shows.
#pragma once

#include <string>
#include <string_view>

namespace velquira {

// 1 is the calmest type B, 5 the extreme type A.
enum class ScoreBand { B2 = 1, ModerateB = 2, AB = 3, ModerateA = 4, ExtremeA = 5 };

// The band of a total; the boundaries 29, 59, 80 and 108 belong to the lower band.
ScoreBand bandOf(int total);

struct Report {
    std::string title;
    std::string text;  // lines joined by CR LF
};

Report reportFor(ScoreBand band);

// The separator between the lines of a message.
inline constexpr std::string_view lineBreak = "\r\n";

}  // namespace velquira
