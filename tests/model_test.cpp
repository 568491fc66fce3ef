// Drives the real program with every kind of click, key and close, in random and in exhaustive
// orders, and checks it after each step against a small model of how its windows and answers
// should behave.
#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "support.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

// ---------------------------------------------------------------------------------------------
// What a person can do.

enum class Act {
    MenuTest,      // "&Realizar Test", clicked
    MenuTestKey,   // the same by Alt+R
    MenuSigns,     // "Posibles señales de stress"
    MenuAbout,     // "&Acerca de...", box read and dismissed
    MenuClose,     // "&Cerrar", clicked
    MenuCloseKey,  // the same by Alt+C
    CloseBox,      // the title-bar close box of a window
    NextPage,      // the page button of page 1 or 2
    Result,        // "Resultados", box read and dismissed
    Leave,         // "Salir"
    SignsClose,    // "&Cerrar" on the signs window
    Click,         // an option of an item, by mouse
    Space,         // an option of an item, focused and pressed with the space bar
    Right,         // the arrow key right, from the selected option of an item (or its first)
    Left,          // the arrow key left, from the selected option of an item
};

// One action and what it acts on; each act reads only the fields its comment above names.
struct Action {
    Act act;
    Window window = Window::Main;  // CloseBox
    int page = 0;                  // NextPage: the page whose button is pressed
    int item = 0;                  // Click, Space, Right, Left
    int option = 0;                // Click, Space: the option's index, 0-6
};

Action closeBox(Window w) {
    return {.act = Act::CloseBox, .window = w};
}
Action nextPage(int page) {
    return {.act = Act::NextPage, .page = page};
}
Action onOption(Act act, int item, int option = 0) {
    return {.act = act, .item = item, .option = option};
}

QString describe(const Action& x) {
    switch (x.act) {
        case Act::MenuTest:
            return QStringLiteral("menu Realizar Test");
        case Act::MenuTestKey:
            return QStringLiteral("Alt+R");
        case Act::MenuSigns:
            return QStringLiteral("menu Posibles señales");
        case Act::MenuAbout:
            return QStringLiteral("menu Acerca de");
        case Act::MenuClose:
            return QStringLiteral("menu Cerrar");
        case Act::MenuCloseKey:
            return QStringLiteral("Alt+C");
        case Act::CloseBox:
            return QStringLiteral("close box ") + windowName(x.window);
        case Act::NextPage:
            return QStringLiteral("page %1 -> %2").arg(x.page).arg(x.page + 1);
        case Act::Result:
            return QStringLiteral("Resultados");
        case Act::Leave:
            return QStringLiteral("Salir");
        case Act::SignsClose:
            return QStringLiteral("signs Cerrar");
        case Act::Click:
            return QStringLiteral("click item %1 option %2").arg(x.item).arg(x.option);
        case Act::Space:
            return QStringLiteral("space item %1 option %2").arg(x.item).arg(x.option);
        case Act::Right:
            return QStringLiteral("right item %1").arg(x.item);
        case Act::Left:
            return QStringLiteral("left item %1").arg(x.item);
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// How the program should behave, from the outside: which windows exist and show, what each
// item's answer is, what the result box says, and when the program is over.

// The model names the items and the pages itself, apart from the program's tables, so that it
// checks them rather than follows them: a new item or page is given to it by hand.
constexpr int modelItems = 20;
static_assert(itemCount == modelItems && pageCount == 3,
              "the model below names the items and pages itself: give it the new ones "
              "(modelItems, pageOfItem, page, isPage, anyPageExists, the result box's bands)");

struct Model {
    // Per window, in the order of allWindows: whether an instance exists, and whether it shows.
    struct WindowState {
        bool exists = false;
        bool visible = false;
    };
    std::array<WindowState, allWindows.size()> windows{};
    std::array<int, modelItems + 1> answer{};  // [1..]: 0 unanswered, else the position 1..7
    bool ended = false;

    Model() { show(Window::Main); }

    WindowState& operator[](Window w) { return windows[static_cast<std::size_t>(w)]; }
    const WindowState& operator[](Window w) const { return windows[static_cast<std::size_t>(w)]; }
    bool visible(Window w) const { return (*this)[w].visible; }
    bool exists(Window w) const { return (*this)[w].exists; }

    // Written out here rather than taken from the program, so that the model stays independent.
    static Window pageOfItem(int item) {
        return item <= 5 ? Window::Page1 : item <= 12 ? Window::Page2 : Window::Page3;
    }
    static Window page(int number) {
        return number == 1 ? Window::Page1 : number == 2 ? Window::Page2 : Window::Page3;
    }
    static bool isPage(Window w) {
        return w == Window::Page1 || w == Window::Page2 || w == Window::Page3;
    }
    bool anyPageExists() const {
        return exists(Window::Page1) || exists(Window::Page2) || exists(Window::Page3);
    }

    int total() const {
        int sum = 0;
        for (int n = 1; n <= modelItems; ++n) {
            sum += answer[n];
        }
        return sum;
    }

    // The result box: its title, and the words its text begins with.
    std::pair<QString, QString> resultBox() const {
        const int t = total();
        if (t <= 29)
            return {"Resultados", "Eres una persona relajada y tranquila"};
        if (t <= 59)
            return {"Resultados", "Eres una persona tipo B moderada"};
        if (t <= 80)
            return {"Resultados", "Saludable persona tipo AB"};
        if (t <= 108)
            return {"resultados", "Debes tener cuidado"};
        return {"Resultados", "Eres de personalidad de tipo A extremo"};
    }

    bool applicable(const Action& x) const {
        if (ended) {
            return false;
        }
        switch (x.act) {
            case Act::MenuTest:
            case Act::MenuTestKey:
            case Act::MenuSigns:
            case Act::MenuAbout:
            case Act::MenuClose:
            case Act::MenuCloseKey:
                return visible(Window::Main);
            case Act::CloseBox:
                return visible(x.window);
            case Act::NextPage:
                return visible(page(x.page));
            case Act::Result:
            case Act::Leave:
                return visible(Window::Page3);
            case Act::SignsClose:
                return visible(Window::Signs);
            case Act::Click:
            case Act::Space:
                return visible(pageOfItem(x.item));
            case Act::Right:
                return visible(pageOfItem(x.item)) && answer[x.item] < 7;
            case Act::Left:
                return visible(pageOfItem(x.item)) && answer[x.item] > 1;
        }
        return false;
    }

    void show(Window w) { (*this)[w] = {.exists = true, .visible = true}; }
    void destroy(Window w) {
        (*this)[w] = {};
        ended = std::none_of(windows.begin(), windows.end(),
                             [](const WindowState& s) { return s.exists; });
    }

    void apply(const Action& x) {
        switch (x.act) {
            case Act::MenuTest:
            case Act::MenuTestKey:
                show(Window::Page1);
                (*this)[Window::Main].visible = false;
                break;
            case Act::MenuSigns:
                show(Window::Signs);
                break;
            case Act::MenuAbout:
            case Act::Result:
                break;
            case Act::MenuClose:
            case Act::MenuCloseKey:
                destroy(Window::Main);
                break;
            case Act::CloseBox:
                destroy(x.window);
                // Nothing would be left on screen to go on with: the main window comes back.
                if (isPage(x.window) && !anyPageExists() && exists(Window::Main)) {
                    (*this)[Window::Main].visible = true;
                }
                break;
            case Act::NextPage:
                show(page(x.page + 1));
                break;
            case Act::Leave:
                for (Window w : {Window::Page1, Window::Page2, Window::Page3, Window::Signs}) {
                    (*this)[w] = {};
                }
                show(Window::Main);
                break;
            case Act::SignsClose:
                destroy(Window::Signs);
                break;
            case Act::Click:
            case Act::Space:
                answer[x.item] = x.option + 1;
                break;
            case Act::Right:
                // From the first option of a row not answered yet, the key selects the second.
                answer[x.item] = answer[x.item] == 0 ? 2 : answer[x.item] + 1;
                break;
            case Act::Left:
                --answer[x.item];
                break;
        }
    }

    // The windows part of the state, for the exhaustive walk.
    int windowState() const {
        int s = 0;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            s |= (windows[i].exists ? 1 : 0) << (2 * i + 2);
            s |= (windows[i].visible ? 1 : 0) << (2 * i + 3);
        }
        return s | (ended ? 1 : 0);
    }
};

// ---------------------------------------------------------------------------------------------
// The real program, driven through its widgets.

class Driver {
  public:
    Driver() {
        program_.startFresh();
        ended_ = std::make_unique<QSignalSpy>(program_.program.get(), &Program::ended);
        program_.program->start();
    }

    // Performs x on the real windows; returns what went wrong, if anything.
    QString perform(const Action& x, const Model& expected) {
        switch (x.act) {
            case Act::MenuTest:
                action(names::main::menuTest)->trigger();
                break;
            case Act::MenuTestKey:
                altKey(Qt::Key_R);
                break;
            case Act::MenuSigns:
                action(names::main::menuSigns)->trigger();
                break;
            case Act::MenuAbout: {
                const testing::SeenBox box =
                    testing::answerNextBox([&] { action(names::main::menuAbout)->trigger(); });
                if (!box.shown || !box.title.startsWith(QStringLiteral("Creado con"))) {
                    return QStringLiteral("no About box");
                }
                break;
            }
            case Act::MenuClose:
                action(names::main::menuClose)->trigger();
                break;
            case Act::MenuCloseKey:
                altKey(Qt::Key_C);
                break;
            case Act::CloseBox:
                program_.existing(x.window)->close();
                break;
            case Act::NextPage:
                click(program_.nextButton(x.page));
                break;
            case Act::Result: {
                const auto [title, start] = expected.resultBox();
                const testing::SeenBox box =
                    testing::answerNextBox([&] { click(program_.resultButton()); });
                if (!box.shown || box.title != title || !box.text.startsWith(start)) {
                    return QStringLiteral("result box \"%1\" / \"%2\", expected \"%3\" / \"%4…\"")
                        .arg(box.title, box.text.left(40), title, start);
                }
                break;
            }
            case Act::Leave:
                click(program_.leaveButton());
                break;
            case Act::SignsClose:
                click(program_.signsCloseButton());
                break;
            case Act::Click:
                click(option(x.item, x.option));
                break;
            case Act::Space:
                key(option(x.item, x.option), Qt::Key_Space);
                break;
            case Act::Right:
            case Act::Left: {
                const int current = qMax(expected.answer[x.item] - 1, 0);
                key(option(x.item, current), x.act == Act::Right ? Qt::Key_Right : Qt::Key_Left);
                break;
            }
        }
        // Back in the event loop, as after any real click: windows let go are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return {};
    }

    // Compares the program with the model; empty when they agree.
    QString compare(const Model& m) {
        QStringList diffs;
        WindowRegistry& windows = program_.program->windows();
        for (Window w : allWindows) {
            if (windows.exists(w) != m.exists(w) || windows.isVisible(w) != m.visible(w)) {
                diffs << QStringLiteral("%1 exists %2 visible %3, expected %4 %5")
                             .arg(windowName(w))
                             .arg(windows.exists(w))
                             .arg(windows.isVisible(w))
                             .arg(m.exists(w))
                             .arg(m.visible(w));
            }
        }
        for (int n = 1; n <= modelItems; ++n) {
            const int stored = program_.store.answer(n).value_or(0);
            if (stored != m.answer[n]) {
                diffs << QStringLiteral("item %1 stored %2, expected %3")
                             .arg(n)
                             .arg(stored)
                             .arg(m.answer[n]);
            }
            // What a page shows is what is counted.
            if (QWidget* page = windows.existing(Model::pageOfItem(n))) {
                int shown = 0;
                for (int i = 0; i < 7; ++i) {
                    auto* b = page->findChild<QAbstractButton*>(testing::names::option(n, i));
                    if (b == nullptr) {
                        diffs << QStringLiteral("item %1 has no option %2").arg(n).arg(i);
                    } else if (b->isChecked()) {
                        shown = shown == 0 ? i + 1 : -1;
                    }
                }
                if (shown != m.answer[n]) {
                    diffs << QStringLiteral("item %1 shows %2, expected %3")
                                 .arg(n)
                                 .arg(shown)
                                 .arg(m.answer[n]);
                }
            }
        }
        if ((ended_->count() > 0) != m.ended || ended_->count() > 1) {
            diffs << QStringLiteral("program ended %1 times, expected %2")
                         .arg(ended_->count())
                         .arg(m.ended);
        }
        int shownWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            shownWindows += w->isVisible();
        }
        int expectedWindows = 0;
        for (Window w : allWindows) {
            expectedWindows += m.visible(w);
        }
        if (shownWindows != expectedWindows) {
            diffs << QStringLiteral("%1 windows on screen, expected %2")
                         .arg(shownWindows)
                         .arg(expectedWindows);
        }
        return diffs.join(QStringLiteral("; "));
    }

  private:
    QAction* action(std::string_view name) { return program_.menuCommand(name); }
    QAbstractButton* option(int item, int index) { return program_.option(item, index); }
    static void click(QAbstractButton* b) { CLICK(b); }
    static void key(QAbstractButton* b, Qt::Key k) {
        activate(b->window());
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, k);
    }
    void altKey(Qt::Key k) {
        QWidget* main = program_.existing(Window::Main);
        activate(main);
        QTest::keyClick(main, k, Qt::AltModifier);
    }
    // A key goes to the window the user works in, as the platform makes it active.
    static void activate(QWidget* window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            QFAIL(qPrintable(window->objectName() + QStringLiteral(" never became active")));
        }
    }

    testing::ProgramFixture program_;
    std::unique_ptr<QSignalSpy> ended_;
};

// Runs the actions on a fresh program, skipping those that are not possible at their turn.
// Returns the failure, with the step it happened at, or nothing.
std::optional<QString> run(const QList<Action>& actions, int* performed = nullptr) {
    Driver driver;
    Model model;
    if (QString d = driver.compare(model); !d.isEmpty()) {
        return QStringLiteral("at start: ") + d;
    }
    int step = 0;
    for (const Action& x : actions) {
        if (!model.applicable(x)) {
            continue;
        }
        ++step;
        QString d = driver.perform(x, model);
        model.apply(x);
        if (d.isEmpty()) {
            d = driver.compare(model);
        }
        if (!d.isEmpty()) {
            return QStringLiteral("step %1 (%2): %3").arg(step).arg(describe(x), d);
        }
    }
    if (performed) {
        *performed = step;
    }
    return std::nullopt;
}

// Every action, drawn with weights that keep a person's pace: mostly answers, now and then a
// window command.
Action randomAction(QRandomGenerator& rng) {
    const int r = int(rng.bounded(100));
    const int item = 1 + int(rng.bounded(modelItems));
    if (r < 35)
        return onOption(Act::Click, item, int(rng.bounded(7)));
    if (r < 42)
        return onOption(Act::Space, item, int(rng.bounded(7)));
    if (r < 47)
        return onOption(Act::Right, item);
    if (r < 52)
        return onOption(Act::Left, item);
    if (r < 62)
        return nextPage(1 + int(rng.bounded(2)));
    if (r < 67)
        return {Act::Result};
    if (r < 72)
        return {Act::Leave};
    if (r < 80)
        return {Act::MenuTest};
    if (r < 83)
        return {Act::MenuTestKey};
    if (r < 86)
        return {Act::MenuSigns};
    if (r < 88)
        return {Act::SignsClose};
    if (r < 89)
        return {Act::MenuAbout};
    if (r < 90)
        return {Act::MenuClose};
    if (r < 91)
        return {Act::MenuCloseKey};
    // The main window's close box is rarer.
    return closeBox(allWindows.at(1 + rng.bounded(std::uint32_t{4})));
}

// A sequence of count actions, each one possible at its turn. The main window is destroyed only
// within the last ten actions, so that a long run keeps one program alive to the end; after
// that the sequence stops where the program ends.
QList<Action> randomActions(quint32 seed, int count) {
    QRandomGenerator rng(seed);
    Model model;
    QList<Action> actions;
    while (actions.size() < count && !model.ended) {
        const Action x = rng.bounded(200) == 0 ? closeBox(Window::Main) : randomAction(rng);
        if (!model.applicable(x)) {
            continue;
        }
        Model next = model;
        next.apply(x);
        if (model.exists(Window::Main) && !next.exists(Window::Main) &&
            actions.size() + 10 < count) {
            continue;
        }
        model = next;
        actions << x;
    }
    return actions;
}

// The shortest list found, by removing actions one at a time, that still fails.
QList<Action> shrink(QList<Action> actions) {
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (qsizetype i = actions.size() - 1; i >= 0; --i) {
            QList<Action> fewer = actions;
            fewer.removeAt(i);
            if (run(fewer)) {
                actions = fewer;
                smaller = true;
            }
        }
    }
    return actions;
}

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// The windows actions, for the exhaustive walk: everything but answering.
QList<Action> windowActions() {
    QList<Action> all{{Act::MenuTest},  {Act::MenuTestKey},  {Act::MenuSigns}, {Act::MenuAbout},
                      {Act::MenuClose}, {Act::MenuCloseKey}, nextPage(1),      nextPage(2),
                      {Act::Result},    {Act::Leave},        {Act::SignsClose}};
    for (Window w : allWindows) {
        all << closeBox(w);
    }
    return all;
}

}  // namespace

class ModelTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { testing::setUpTestApplication(); }
    void randomSequences();
    void everyWindowStateAndTransition();
    void closingOpenWindowsInEveryOrder();
};

// VELQUIRA_SEED=n replays one sequence; VELQUIRA_SEQUENCES and VELQUIRA_STEPS set how many
// sequences of how many steps (VELQUIRA_SEQUENCES=1 VELQUIRA_STEPS=100000 is one long run).
void ModelTest::randomSequences() {
    const int sequences = envInt("VELQUIRA_SEQUENCES", 300);
    const int steps = envInt("VELQUIRA_STEPS", 40);
    const bool replay = qEnvironmentVariableIsSet("VELQUIRA_SEED");
    const quint32 firstSeed = quint32(envInt("VELQUIRA_SEED", 1));
    long performed = 0;
    for (int s = 0; s < (replay ? 1 : sequences); ++s) {
        const quint32 seed = firstSeed + quint32(s);
        const QList<Action> actions = randomActions(seed, steps);
        int done = 0;
        if (const auto failure = run(actions, &done)) {
            const QList<Action> shortest = shrink(actions);
            QStringList list;
            for (const Action& x : shortest) {
                list << describe(x);
            }
            QFAIL(qPrintable(
                QStringLiteral("seed %1: %2\nshortest failing list (%3 actions): %4\n"
                               "replay: VELQUIRA_SEED=%1 VELQUIRA_STEPS=%5 %6 randomSequences")
                    .arg(seed)
                    .arg(*failure)
                    .arg(shortest.size())
                    .arg(list.join(QStringLiteral(", ")))
                    .arg(steps)
                    .arg(QCoreApplication::applicationFilePath())));
        }
        performed += done;
    }
    qInfo("%d sequences, %ld actions performed, no divergence", replay ? 1 : sequences, performed);
}

// Every combination of windows the program can reach, with the actions that reach it first;
// onTransition sees each window action from each of them.
std::map<int, QList<Action>> reachableWindowStates(
    const std::function<void(const QList<Action>&)>& onTransition = {}) {
    std::map<int, QList<Action>> pathTo{{Model().windowState(), {}}};
    QList<int> queue{Model().windowState()};
    while (!queue.isEmpty()) {
        const QList<Action> path = pathTo[queue.takeFirst()];
        Model at;
        for (const Action& x : path) {
            at.apply(x);
        }
        for (const Action& x : windowActions()) {
            if (!at.applicable(x)) {
                continue;
            }
            const QList<Action> longer = path + QList<Action>{x};
            if (onTransition) {
                onTransition(longer);
            }
            Model next = at;
            next.apply(x);
            if (!pathTo.count(next.windowState())) {
                pathTo[next.windowState()] = longer;
                queue << next.windowState();
            }
        }
    }
    return pathTo;
}

// Visits every reachable combination of windows, takes every window action from each, and
// checks where each one leads.
void ModelTest::everyWindowStateAndTransition() {
    int transitions = 0;
    QString firstFailure;
    const auto states = reachableWindowStates([&](const QList<Action>& path) {
        ++transitions;
        if (const auto failure = run(path); failure && firstFailure.isEmpty()) {
            firstFailure = *failure;
        }
    });
    QVERIFY2(firstFailure.isEmpty(), qPrintable(firstFailure));
    qInfo("%d window states, %d transitions, every one as expected", int(states.size()),
          transitions);
    QVERIFY(states.size() > 10);
}

// From every reachable combination, closes the windows that are open in every order by their
// close boxes; the program must end exactly when the last one goes.
void ModelTest::closingOpenWindowsInEveryOrder() {
    const auto states = reachableWindowStates();
    int orders = 0;
    for (const auto& [state, path] : states) {
        Model at;
        for (const Action& x : path) {
            at.apply(x);
        }
        if (at.ended) {
            continue;
        }
        // A hidden main window is listed too: closing the last page brings it back, and it is
        // then closed in its turn.
        QList<Window> open;
        for (Window w : allWindows) {
            if (at.exists(w)) {
                open << w;
            }
        }
        do {
            QList<Action> closing = path;
            for (Window w : open) {
                closing << closeBox(w);
            }
            if (const auto failure = run(closing)) {
                QFAIL(qPrintable(*failure));
            }
            ++orders;
        } while (std::next_permutation(open.begin(), open.end()));
    }
    qInfo("%d states, %d closing orders, every one as expected", int(states.size()), orders);
}

QTEST_MAIN(ModelTest)
#include "model_test.moc"
