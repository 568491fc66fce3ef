// Whole runs of the test as a person takes them: the main window's menu, the three pages, the
// result box read from the screen, and a second run after "Salir".
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "core/catalogue.hpp"
#include "core/report.hpp"
#include "support.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

struct Click {
    int item;
    int index;  // 0..6, the option's place in its row
};
using Clicks = QList<Click>;

Clicks everyItemAt(int index) {
    Clicks clicks;
    for (int n = 1; n <= itemCount; ++n) {
        clicks.append({n, index});
    }
    return clicks;
}

}  // namespace

Q_DECLARE_METATYPE(Clicks)

class ScenarioTest : public QObject, testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase() { testing::setUpTestApplication(); }
    void init();
    void cleanup() { end(); }

    void resultOfARun_data();
    void resultOfARun();
    void secondRunKeepsTheEarlierAnswers();

  private:
    // From the main window's menu to page 3, opening each page with the button of the one before.
    void openAllPages();
    void answer(const Clicks& clicks);
    testing::SeenBox pressResultados() {
        return testing::answerNextBox([this] { CLICK(resultButton()); });
    }
    int shownIndex(int item) const {
        return option(item, 0)->group()->checkedId();  // -1 when nothing is shown
    }
};

void ScenarioTest::init() {
    startFresh();
    program->start();
    QVERIFY(QTest::qWaitForWindowExposed(existing(Window::Main)));
}

void ScenarioTest::openAllPages() {
    QWidget* main = existing(Window::Main);
    QAction* test = menuCommand(names::main::menuTest);
    QVERIFY(test);
    test->trigger();
    QVERIFY(!main->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(page(1)));
    for (int p = 1; p < pageCount; ++p) {
        CLICK(nextButton(p));
        QVERIFY(QTest::qWaitForWindowActive(page(p + 1)));
    }
}

void ScenarioTest::answer(const Clicks& clicks) {
    for (const Click& c : clicks) {
        CLICK(option(c.item, c.index));
    }
}

void ScenarioTest::resultOfARun_data() {
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("title");

    QTest::newRow("nothing answered") << Clicks{} << 0 << "Resultados";
    QTest::newRow("every item at 1") << everyItemAt(0) << 20 << "Resultados";
    QTest::newRow("every item at 7") << everyItemAt(6) << 140 << "Resultados";
    QTest::newRow("items 1 and 20 at 3 and 7") << Clicks{{1, 2}, {20, 6}} << 10 << "Resultados";
    QTest::newRow("a row answered 2, then 6") << Clicks{{1, 1}, {1, 5}} << 6 << "Resultados";
    QTest::newRow("every item at 5") << everyItemAt(4) << 100 << "resultados";
    QTest::newRow("typical run") << Clicks{{3, 4},  {6, 3},  {9, 6},  {12, 6}, {14, 6}, {15, 6},
                                           {16, 6}, {17, 6}, {18, 6}, {19, 6}, {20, 6}}
                                 << 72 << "Resultados";
}

// The box shows the band of the total, whole, and pressing again shows it again.
void ScenarioTest::resultOfARun() {
    QFETCH(Clicks, clicks);
    QFETCH(int, total);
    QFETCH(QString, title);
    openAllPages();
    answer(clicks);

    const Report report = reportFor(bandOf(total));
    const QString text = QString::fromStdString(report.text);
    for (int press = 1; press <= 2; ++press) {
        const testing::SeenBox seen = pressResultados();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.title, QString::fromStdString(report.title));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons.size(), 1);
        QVERIFY(seen.applicationModal);
    }
    QCOMPARE(int(store.total()), total);
    for (int p = 1; p <= pageCount; ++p) {
        QVERIFY(page(p)->isVisible());
    }
}

// After a run at 7 throughout and "Salir", a new run answers item 1 alone: every page shows the
// answers still held, and the total counts them.
void ScenarioTest::secondRunKeepsTheEarlierAnswers() {
    openAllPages();
    answer(everyItemAt(6));
    CLICK(leaveButton());
    QVERIFY(program->windows().isVisible(Window::Main));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    openAllPages();
    for (int n = 1; n <= itemCount; ++n) {
        QCOMPARE(shownIndex(n), 6);
    }
    answer({{1, 0}});
    QList<int> shown;
    for (int n = 1; n <= itemCount; ++n) {
        shown << shownIndex(n) + 1;
    }
    QList<int> expected(itemCount, 7);
    expected[0] = 1;
    QCOMPARE(shown, expected);

    const testing::SeenBox seen = pressResultados();
    QCOMPARE(int(store.total()), 134);
    QCOMPARE(seen.title, QStringLiteral("Resultados"));
    QCOMPARE(seen.text, QString::fromStdString(reportFor(bandOf(134)).text));
}

QTEST_MAIN(ScenarioTest)
#include "scenario_test.moc"
