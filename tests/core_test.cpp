// The questionnaire without windows: the items, recording answers, the total and the result texts.
#include <QTest>

#include <string>

#include "core/answers.hpp"
#include "core/catalogue.hpp"
#include "core/report.hpp"

using namespace velquira;

Q_DECLARE_METATYPE(std::string)

// Debug builds stop at the assertion that catches an argument out of range (core/arguments.hpp);
// what release builds do with one can only be watched there.
#ifdef NDEBUG
#define SKIP_IN_DEBUG_BUILDS()
#else
#define SKIP_IN_DEBUG_BUILDS() QSKIP("a debug build stops at the assertion")
#endif

using Answers = QList<QPair<int, int>>;  // item, position

namespace {

// Fills every slot of a store with the same position.
AnswerStore answeredAll(int position) {
    AnswerStore store;
    for (int n = 1; n <= itemCount; ++n) {
        store.record(n, position - 1);
    }
    return store;
}

}  // namespace

class CoreTest : public QObject {
    Q_OBJECT
  private slots:
    void itemTexts_data();
    void itemTexts();
    void pagesHoldTheirItemsInOrder();

    void recordStoresIndexPlusOne_data();
    void recordStoresIndexPlusOne();
    void recordIgnoresBadInput_data();
    void recordIgnoresBadInput();
    void queriesOutOfRangeAnswerEmpty();
    void laterAnswerReplacesEarlier();

    void totals_data();
    void totals();
    void totalChangesNothing();
    void retakeKeepsEarlierAnswers();

    void bands_data();
    void bands();
    void messages_data();
    void messages();
};

// Typed out again from the questionnaire rather than read from the program's table, so that an
// accidental edit of a statement there shows up here.
void CoreTest::itemTexts_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<std::string>("left");
    QTest::addColumn<std::string>("right");
    QTest::newRow("1") << 1 << std::string("No importa dejar por un momento las cosas")
                       << std::string("Hay que terminar lo que se ha comenzado");
    QTest::newRow("2 accents") << 2 << std::string("Tranquilo y sin apuros para los compromisos")
                               << std::string("Jam\u00e1s llega tarde a citas");
    QTest::newRow("10 longest") << 10
                                << std::string(
                                       "Preocupado por satisfacerse a s\u00ed mismo y no "
                                       "a los dem\u00e1s")
                                << std::string(
                                       "Necesita el reconocimiento de los dem\u00e1s ante "
                                       "una tarea bien hecha");
    QTest::newRow("11 etc)") << 11 << std::string("Lento para todo")
                             << std::string("R\u00e1pido para todo (comer, caminar, etc)");
    QTest::newRow("14 double space") << 14 << std::string("Tiene un gran n\u00famero de  intereses")
                                     << std::string("Tiene pocos aparte de su trabajo");
    QTest::newRow("19 etc)") << 19 << std::string("Indiferente en cuanto al trabajo")
                             << std::string(
                                    "Se toma muy en serio el trabajo (trabaja fines de "
                                    "semana, en la casa, etc)");
    QTest::newRow("20") << 20 << std::string("No muy preciso")
                        << std::string("Muy preciso (cuidadoso en los detalles)");
}

void CoreTest::itemTexts() {
    QFETCH(int, number);
    QFETCH(std::string, left);
    QFETCH(std::string, right);
    QCOMPARE(std::string(item(number).left), left);
    QCOMPARE(std::string(item(number).right), right);
    // No statement ends with a full stop.
    for (const Item& it : catalogue()) {
        QVERIFY2(!it.left.ends_with('.') && !it.right.ends_with('.'),
                 qPrintable(QString::number(it.number)));
    }
}

void CoreTest::pagesHoldTheirItemsInOrder() {
    const int expected[pageCount][2] = {{1, 5}, {6, 12}, {13, 20}};
    for (int p = 1; p <= pageCount; ++p) {
        const auto items = itemsOnPage(p);
        QCOMPARE(int(items.size()), expected[p - 1][1] - expected[p - 1][0] + 1);
        int n = expected[p - 1][0];
        for (const Item& it : items) {
            QCOMPARE(it.number, n++);
            QCOMPARE(it.page, p);
        }
    }
}

void CoreTest::recordStoresIndexPlusOne_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("index");
    QTest::newRow("first item, leftmost") << 1 << 0;
    QTest::newRow("item 3 position 5") << 3 << 4;
    QTest::newRow("last item, rightmost") << 20 << 6;
}

void CoreTest::recordStoresIndexPlusOne() {
    QFETCH(int, item);
    QFETCH(int, index);
    AnswerStore store;
    store.record(item, index);
    QCOMPARE(store.answer(item), Answer(std::int16_t(index + 1)));
    for (int n = 1; n <= itemCount; ++n) {
        if (n != item) {
            QVERIFY(!store.answer(n).has_value());
        }
    }
}

void CoreTest::recordIgnoresBadInput_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("index");
    QTest::newRow("index -1") << 5 << -1;
    QTest::newRow("index 7") << 5 << 7;
    QTest::newRow("index 16-bit min") << 5 << -32768;
    QTest::newRow("index 16-bit max") << 5 << 32767;
    QTest::newRow("item 0") << 0 << 3;
    QTest::newRow("item 21") << 21 << 3;
    QTest::newRow("item int min") << std::numeric_limits<int>::min() << 3;
    QTest::newRow("item int max") << std::numeric_limits<int>::max() << 3;
}

void CoreTest::recordIgnoresBadInput() {
    SKIP_IN_DEBUG_BUILDS();
    QFETCH(int, item);
    QFETCH(int, index);
    AnswerStore store;
    store.record(5, 1);
    store.record(item, index);
    QCOMPARE(store.answer(5), Answer(std::int16_t(2)));
    QCOMPARE(store.total(), Total(2));
    QVERIFY(!store.answer(item).has_value() || item == 5);
}

void CoreTest::queriesOutOfRangeAnswerEmpty() {
    SKIP_IN_DEBUG_BUILDS();
    for (int n : {0, itemCount + 1, -1}) {
        QCOMPARE(item(n).number, 0);
        QVERIFY(item(n).left.empty() && item(n).right.empty());
        QVERIFY(!answeredAll(4).answer(n).has_value());
    }
    QVERIFY(itemsOnPage(0).empty());
    QVERIFY(itemsOnPage(pageCount + 1).empty());
    for (int band : {0, 6}) {
        const Report report = reportFor(static_cast<ScoreBand>(band));
        QVERIFY(report.title.empty() && report.text.empty());
    }
}

void CoreTest::laterAnswerReplacesEarlier() {
    AnswerStore store;
    store.record(7, 1);
    store.record(7, 5);
    QCOMPARE(store.answer(7), Answer(std::int16_t(6)));
    QCOMPARE(store.total(), Total(6));
}

void CoreTest::totals_data() {
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("total");
    QTest::newRow("nothing answered") << Answers{} << 0;
    Answers ones, sevens;
    for (int n = 1; n <= itemCount; ++n) {
        ones.append({n, 1});
        sevens.append({n, 7});
    }
    QTest::newRow("all leftmost") << ones << 20;
    QTest::newRow("all rightmost") << sevens << 140;
    QTest::newRow("items 1 and 20") << Answers{{1, 3}, {20, 7}} << 10;
    QTest::newRow("only the first slot") << Answers{{1, 4}} << 4;
    QTest::newRow("only the last slot") << Answers{{20, 4}} << 4;
}

void CoreTest::totals() {
    QFETCH(Answers, answers);
    QFETCH(int, total);
    AnswerStore store;
    for (const auto& [n, position] : answers) {
        store.record(n, position - 1);
    }
    QCOMPARE(int(store.total()), total);
}

void CoreTest::totalChangesNothing() {
    const AnswerStore store = answeredAll(3);
    QCOMPARE(store.total(), Total(60));
    QCOMPARE(store.total(), Total(60));
    for (int n = 1; n <= itemCount; ++n) {
        QCOMPARE(store.answer(n), Answer(std::int16_t(3)));
    }
}

void CoreTest::retakeKeepsEarlierAnswers() {
    AnswerStore store = answeredAll(7);
    QCOMPARE(store.total(), Total(140));
    store.record(1, 0);  // a second run answering only item 1, at position 1
    QCOMPARE(store.total(), Total(134));
}

void CoreTest::bands_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("band");
    const int cases[][2] = {{0, 1},   {29, 1}, {30, 2},     {59, 2},  {60, 3},
                            {80, 3},  {81, 4}, {100, 4},    {108, 4}, {109, 5},
                            {140, 5}, {-1, 1}, {-32768, 1}, {141, 5}, {32767, 5}};
    for (const auto& c : cases) {
        QTest::addRow("%d", c[0]) << c[0] << c[1];
    }
}

void CoreTest::bands() {
    QFETCH(int, total);
    QFETCH(int, band);
    QCOMPARE(int(bandOf(Total(total))), band);
}

// Typed out again, line breaks and all, rather than read from the program's table: an accidental
// edit of a message, or of how its lines are joined, shows up here.
void CoreTest::messages_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<std::string>("title");
    QTest::addColumn<std::string>("text");
    QTest::newRow("1") << 1 << std::string("Resultados")
                       << std::string(
                              "Eres una persona relajada y tranquila, tipo B2\r\n"
                              "Sin embargo, tampoco es bueno que dejes de lado tus obligaciones ni "
                              "que no te esfuerces lo suficiente por lograr tus metas.\r\n"
                              "Todo en exceso es malo.");
    QTest::newRow("2") << 2 << std::string("Resultados")
                       << std::string(
                              "Eres una persona tipo B moderada que se las arregla bien.\r\n"
                              "No eres muy hiperactivo(a), solo a veces te impones niveles de "
                              "exigencia muy altos.\r\n"
                              "Te puedes manejar bien en cualquier tipo de situaci\u00f3n, te "
                              "cuesta admitir tus vulnerabilidades\r\n"
                              "o reconocer tus propias nececidades.");
    QTest::newRow("3") << 3 << std::string("Resultados")
                       << std::string(
                              "Saludable persona tipo AB, ni muy moderado ni muy estresado. Sabes "
                              "mantener el equilibrio.");
    QTest::newRow("4 lower-case title") << 4 << std::string("resultados")
                                        << std::string(
                                               "Debes tener cuidado (pero no es para tanto, no te "
                                               "asustes). Personalidad tipo A o A2 moderado.\r\n"
                                               "Tiendes a ser muy perfeccionista, a veces muy "
                                               "autocr\u00edtico o autoexigente.\r\n"
                                               " A veces pierdes la paciencia y no prestas la "
                                               "atenci\u00f3n suficiente a tus necesidaes");
    QTest::newRow("5") << 5 << std::string("Resultados")
                       << std::string(
                              "Eres de personalidad de tipo A extremo o A1.\r\n"
                              "Esto significa que eres presa constante de la tensi\u00f3n y el "
                              "stress.\r\n"
                              "Deber\u00edas tratar de relajarte m\u00e1s, ser menos "
                              "autocr\u00edtico, m\u00e1s flexible, menos exigente con los "
                              "dem\u00e1s, m\u00e1s paciente y m\u00e1s todo lo que implique "
                              "disfrutar m\u00e1s de la vida.");
}

void CoreTest::messages() {
    QFETCH(int, band);
    QFETCH(std::string, title);
    QFETCH(std::string, text);
    const Report report = reportFor(static_cast<ScoreBand>(band));
    QCOMPARE(report.title, title);
    QCOMPARE(report.text, text);
}

QTEST_APPLESS_MAIN(CoreTest)
#include "core_test.moc"
