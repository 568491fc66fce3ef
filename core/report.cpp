// The interpretation shown for each band of the total.
#include "core/report.hpp"

#include <array>
#include <vector>

namespace velquira {
namespace {

struct BandText {
    std::string_view title;
    std::vector<std::string_view> lines;
};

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

ScoreBand bandOf(int total) {
    if (total <= 29) {
        return ScoreBand::B2;
    }
    if (total >= 30 && total <= 59) {
        return ScoreBand::ModerateB;
    }
    if (total >= 60 && total <= 80) {
        return ScoreBand::AB;
    }
    if (total > 80 && total <= 108) {
        return ScoreBand::ModerateA;
    }
    return ScoreBand::ExtremeA;
}

Report reportFor(ScoreBand band) {
    const BandText& t = bandTexts().at(static_cast<std::size_t>(band) - 1);
    Report r{std::string(t.title), {}};
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        if (i > 0) {
            r.text += lineBreak;
        }
        r.text += t.lines[i];
    }
    return r;
}

}  // namespace velquira
