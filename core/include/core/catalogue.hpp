// The questionnaire's items, in one table: their two statements and the page that shows each.
// The number of items and of pages follows from it, and so does every page's window and layout:
// ui/windows.hpp and ui/pagelayouts.cpp refuse to build when they do not match it.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace velquira {

inline constexpr int positionCount = 7;  // answer positions 1..7, option indices 0..6

struct Item {
    int number;              // 1..itemCount, in order
    int page;                // 1..pageCount: the same as the item before it, or the next
    std::string_view left;   // the calm end, value 1
    std::string_view right;  // the driven end, value 7
};

// The statements are reproduced exactly as the program shows them, spacing included: item 14's
// "de  intereses" has two spaces, and no statement ends with a full stop.
inline constexpr std::array questionnaire = std::to_array<Item>({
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
});

inline constexpr int itemCount = static_cast<int>(questionnaire.size());
inline constexpr int pageCount = questionnaire.back().page;

// The first item on page p, 1..pageCount; for pageCount + 1, itemCount + 1.
constexpr int firstItemOnPage(int p) {
    for (const Item& it : questionnaire) {
        if (it.page >= p) {
            return it.number;
        }
    }
    return itemCount + 1;
}

// The first item that is out of its place: numbered out of order, or on a page that is neither
// the page of the item before it nor the next one (page 1 for the first). 0: none.
constexpr int firstItemOutOfPlace() {
    int page = 1;
    for (int n = 1; n <= itemCount; ++n) {
        const Item& it = questionnaire[static_cast<std::size_t>(n - 1)];
        if (it.number != n || (it.page != page && it.page != page + 1) ||
            (n == 1 && it.page != 1)) {
            return n;
        }
        page = it.page;
    }
    return 0;
}
static_assert(firstItemOutOfPlace() == 0,
              "this item is numbered out of order, or skips a page: items are numbered 1, 2, 3 "
              "... and fill the pages one after another, each page with at least one");

// All items in order; catalogue()[n - 1] is item n.
std::span<const Item, itemCount> catalogue();

// Item n, for n in 1..itemCount (any other n: see core/arguments.hpp; an item with no text).
const Item& item(int n);

// The items shown on page p (1..pageCount), top to bottom (any other p: no items).
std::span<const Item> itemsOnPage(int p);

}  // namespace velquira
