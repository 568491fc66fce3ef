// The questionnaire's items, as the person reads them: calm statement left, driven statement right.
#include "core/catalogue.hpp"

#include <array>

#include "core/arguments.hpp"

namespace velquira {
namespace {

// The statements are reproduced exactly as the program shows them, spacing included: item 14's
// "de  intereses" has two spaces, and no statement ends with a full stop.
constexpr std::array<Item, itemCount> items{{
    {1, 1, "No importa dejar por un momento las cosas", "Hay que terminar lo que se ha comenzado"},
    {2, 1, "Tranquilo y sin apuros para los compromisos", "Jamás llega tarde a citas"},
    {3, 1, "No competitivo", "Muy competitivo"},
    {4, 1, "Escucha y deja que los demás hablen", "Se anticipa a los demás en la conversación"},
    {5, 1, "Jamás se apresura cuando está presionado", "Siempre está apurado"},
    {6, 2, "Capaz de esperar tranquilo", "Nervioso cuando debe esperar"},
    {7, 2, "Calmado", "Siempre acelerado"},
    {8, 2, "Se ocupa de una sola cosa por vez", "Trata de hacer más de una cosa por vez"},
    {9, 2, "Lento y deliberado al hablar", "Vigoroso y enérgico al hablar"},
    {10, 2, "Preocupado por satisfacerse a sí mismo y no a los demás",
     "Necesita el reconocimiento de los demás ante una tarea bien hecha"},
    {11, 2, "Lento para todo", "Rápido para todo (comer, caminar, etc)"},
    {12, 2, "Poco luchador", "Muy luchador"},
    {13, 3, "Expresa sus sentimientos abiertamente", "Oculta sus sentimientos"},
    {14, 3, "Tiene un gran número de  intereses", "Tiene pocos aparte de su trabajo"},
    {15, 3, "Satisfecho con su trabajo", "Ambicioso, quiere avanzar rápido"},
    {16, 3, "Jamás se pone sus propios plazos", "Con frecuencia se pone plazos"},
    {17, 3, "Siente una responsabilidad limitada", "Siempre se siente responsable"},
    {18, 3, "Nunca juzga nada en términos numéricos",
     "A menudo juzga rendimientos en términos numéricos"},
    {19, 3, "Indiferente en cuanto al trabajo",
     "Se toma muy en serio el trabajo (trabaja fines de semana, en la casa, etc)"},
    {20, 3, "No muy preciso", "Muy preciso (cuidadoso en los detalles)"},
}};

// Pages hold consecutive items: page p starts at firstOnPage[p - 1].
constexpr std::array<int, pageCount + 1> firstOnPage{1, 6, 13, itemCount + 1};

constexpr bool tableIsConsistent() {
    for (int n = 1; n <= itemCount; ++n) {
        const Item& it = items[n - 1];
        if (it.number != n || n < firstOnPage[it.page - 1] || n >= firstOnPage[it.page]) {
            return false;
        }
    }
    return true;
}
static_assert(tableIsConsistent(), "items must be numbered in order and lie on their own page");

constexpr Item noItem{0, 0, {}, {}};

}  // namespace

std::span<const Item, itemCount> catalogue() {
    return items;
}

const Item& item(int n) {
    if (!inRange(n, 1, itemCount)) {
        return noItem;
    }
    return items[n - 1];
}

std::span<const Item> itemsOnPage(int p) {
    if (!inRange(p, 1, pageCount)) {
        return {};
    }
    const int first = firstOnPage[p - 1];
    const int count = firstOnPage[p] - first;
    return std::span<const Item>(items).subspan(first - 1, count);
}

}  // namespace velquira
