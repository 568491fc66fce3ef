// The interpretation shown for each band of the total.
#include "core/report.hpp"

#include <array>
#include <vector>

#include "core/arguments.hpp"

namespace velquira {
namespace {

struct BandText {
    std::string_view title;
    std::vector<std::string_view> lines;
};

// The messages are reproduced exactly as the program shows them, misspellings and spacing
// included: band 2's "nececidades", band 4's lower-case title "resultados", the space that opens
// its third line and its "necesidaes" without a full stop.
const std::array<BandText, 5>& bandTexts() {
    static const std::array<BandText, 5> texts{{
        {"Resultados",
         {"Eres una persona relajada y tranquila, tipo B2",
          "Sin embargo, tampoco es bueno que dejes de lado tus obligaciones ni que no te esfuerces "
          "lo suficiente por lograr tus metas.",
          "Todo en exceso es malo."}},
        {"Resultados",
         {"Eres una persona tipo B moderada que se las arregla bien.",
          "No eres muy hiperactivo(a), solo a veces te impones niveles de exigencia muy altos.",
          "Te puedes manejar bien en cualquier tipo de situación, te cuesta admitir tus "
          "vulnerabilidades",
          "o reconocer tus propias nececidades."}},
        {"Resultados",
         {"Saludable persona tipo AB, ni muy moderado ni muy estresado. Sabes mantener el "
          "equilibrio."}},
        {"resultados",
         {"Debes tener cuidado (pero no es para tanto, no te asustes). Personalidad tipo A o A2 "
          "moderado.",
          "Tiendes a ser muy perfeccionista, a veces muy autocrítico o autoexigente.",
          " A veces pierdes la paciencia y no prestas la atención suficiente a tus necesidaes"}},
        {"Resultados",
         {"Eres de personalidad de tipo A extremo o A1.",
          "Esto significa que eres presa constante de la tensión y el stress.",
          "Deberías tratar de relajarte más, ser menos autocrítico, más flexible, menos exigente "
          "con los demás, más paciente y más todo lo que implique disfrutar más de la vida."}},
    }};
    return texts;
}

}  // namespace

ScoreBand bandOf(Total total) {
    if (total <= 29) {
        return ScoreBand::B2;
    }
    if (total <= 59) {
        return ScoreBand::ModerateB;
    }
    if (total <= 80) {
        return ScoreBand::AB;
    }
    if (total <= 108) {
        return ScoreBand::ModerateA;
    }
    return ScoreBand::ExtremeA;
}

Report reportFor(ScoreBand band) {
    const int number = static_cast<int>(band);
    if (!inRange(number, 1, static_cast<int>(bandTexts().size()))) {
        return {};
    }
    const BandText& t = bandTexts()[static_cast<std::size_t>(number - 1)];
    return {std::string(t.title), joinLines(t.lines)};
}

std::string joinLines(std::span<const std::string_view> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += lines[i];
    }
    return text;
}

std::string joinLines(std::initializer_list<std::string_view> lines) {
    return joinLines(std::span<const std::string_view>(lines.begin(), lines.size()));
}

}  // namespace velquira
