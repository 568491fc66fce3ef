// In-process benchmarks: opening each window against a page built by plain code, the result box
// coming up after "Resultados", and recording an answer. Prints a summary table at the end.
//
// A window counts as open when its first paint has reached the screen: the clock stops in a zero
// timer started from the window's first paint event, which runs only once the event loop has
// finished that paint, flush included. Each call of an open benchmark opens its window and the
// two plain-code references in turn, rotating the order from call to call, so that both sides of
// a ratio meet the same machine; Qt Test repeats each call -median times (31 unless given).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/answers.hpp"
#include "reference_page.hpp"
#include "statistics.hpp"
#include "support.hpp"
#include "ui/application.hpp"
#include "ui/program.hpp"

namespace {

using velquira::AnswerStore;
using velquira::bench::median;
using velquira::bench::quantile;
using velquira::bench::ReferencePage;
using velquira::ui::Program;
using velquira::ui::Window;

// What one benchmark opens.
enum class Subject { Page1, Page2, Page3, Signs, PlainCode, PlainCodeWithHeadings };

const char* nameOf(Subject subject) {
    switch (subject) {
        case Subject::Page1:
            return "page 1 (Form2)";
        case Subject::Page2:
            return "page 2 (Form3)";
        case Subject::Page3:
            return "page 3 (Form4)";
        case Subject::Signs:
            return "signs (Form5)";
        case Subject::PlainCode:
            return "plain code: 8×7 options, 16 labels, 2 picture buttons";
        case Subject::PlainCodeWithHeadings:
            return "plain code: the same + 7 headings (page 3's widgets)";
    }
    return "";
}

// Every sample of this run, in milliseconds unless said otherwise.
struct Samples {
    // A window's timings with those of the plain-code windows taken in the same calls.
    struct Paired {
        std::vector<double> window, plainCode, plainCodeWithHeadings;
    };
    std::map<Subject, Paired> opening;       // opened -> first paint
    std::map<Subject, Paired> openAndClose;  // per cycle, the window's own by QBENCHMARK
    std::vector<double> boxShown, boxPainted;
    std::vector<double> recordNs, selectNs;  // nanoseconds per QBENCHMARK iteration
};

Samples& samples() {
    static Samples s;
    return s;
}

// "4.21 (3.98–4.50)": the median and the 25th to 75th percentiles, to three figures or so.
std::string spread(const std::vector<double>& values) {
    const auto figure = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v);
        return std::string(text);
    };
    return figure(median(values)) + " (" + figure(quantile(values, 0.25)) + "–" +
           figure(quantile(values, 0.75)) + ")";
}

std::string ratio(const std::vector<double>& mine, const std::vector<double>& theirs) {
    if (mine.empty() || theirs.empty()) {
        return "—";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", median(mine) / median(theirs));
    return text;
}

// Watches for the first window to appear that was not on screen when the watch began, and
// notes when it was shown and when its first paint had been flushed.
class NewWindowWatch : public QObject {
  public:
    NewWindowWatch() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                before_.insert(w);
            }
        }
        qApp->installEventFilter(this);
        clock_.start();
    }
    ~NewWindowWatch() override { qApp->removeEventFilter(this); }
    NewWindowWatch(const NewWindowWatch&) = delete;
    NewWindowWatch& operator=(const NewWindowWatch&) = delete;

    // Milliseconds since the watch began; negative until it happened.
    double shownAt() const { return static_cast<double>(shownAt_) / 1e6; }
    double paintedAt() const { return static_cast<double>(paintedAt_) / 1e6; }
    bool painted() const { return paintedAt_ >= 0; }
    QByteArray windowClass() const { return windowClass_; }

    // What to do once the first paint is on screen, from inside the event loop that flushed it.
    void onPainted(std::function<void()> then) { onPainted_ = std::move(then); }

    // Runs the event loop until the first paint has been flushed (or five seconds have passed).
    bool waitForPaint() {
        if (!painted()) {
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, &loop_, &QEventLoop::quit);
            guard.start(5000);
            loop_.exec();
        }
        return painted();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Paint) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || before_.contains(widget)) {
            return false;
        }
        if (window_ == nullptr) {
            window_ = widget;
            windowClass_ = widget->metaObject()->className();
        }
        if (widget != window_) {
            return false;
        }
        if (type == QEvent::Show && shownAt_ < 0) {
            shownAt_ = clock_.nsecsElapsed();
        } else if (type == QEvent::Paint && !paintSeen_) {
            paintSeen_ = true;
            QTimer::singleShot(0, this, [this] {
                paintedAt_ = clock_.nsecsElapsed();
                loop_.quit();
                if (onPainted_) {
                    onPainted_();
                }
            });
        }
        return false;
    }

  private:
    QSet<QWidget*> before_;
    QElapsedTimer clock_;
    QEventLoop loop_;
    QPointer<QWidget> window_;
    QByteArray windowClass_;
    bool paintSeen_ = false;
    qint64 shownAt_ = -1;
    qint64 paintedAt_ = -1;
    std::function<void()> onPainted_;
};

void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class WindowsBench : public QObject {
    Q_OBJECT

  private:
    AnswerStore store_;
    std::unique_ptr<Program> program_;
    QPointer<QWidget> reference_;
    int calls_ = 0;

    static Window windowOf(Subject subject) {
        switch (subject) {
            case Subject::Page1:
                return Window::Page1;
            case Subject::Page2:
                return Window::Page2;
            case Subject::Signs:
                return Window::Signs;
            default:
                return Window::Page3;
        }
    }
    static bool isReference(Subject subject) {
        return subject == Subject::PlainCode || subject == Subject::PlainCodeWithHeadings;
    }

    QWidget* open(Subject subject) {
        if (!isReference(subject)) {
            program_->windows().show(windowOf(subject));
            return program_->windows().existing(windowOf(subject));
        }
        // Put up the way the program puts up its windows: centred, shown and activated.
        reference_ = new ReferencePage(subject == Subject::PlainCodeWithHeadings);
        QRect frame = reference_->frameGeometry();
        frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        reference_->move(frame.topLeft());
        reference_->show();
        reference_->activateWindow();
        return reference_;
    }

    void close(Subject subject) {
        if (isReference(subject)) {
            if (reference_) {
                reference_->hide();
                reference_->deleteLater();
            }
        } else {
            program_->windows().destroy(windowOf(subject));
        }
        processDeferredDeletes();
    }

    void closeEverything() {
        for (Window window : velquira::ui::allWindows) {
            program_->windows().destroy(window);
        }
        delete reference_.data();
        processDeferredDeletes();
    }

    // Opens subject and waits for its first paint on screen; milliseconds, or -1 on a timeout.
    double timeOpening(Subject subject) {
        NewWindowWatch watch;
        open(subject);
        const bool painted = watch.waitForPaint();
        close(subject);
        return painted ? watch.paintedAt() : -1;
    }

    // Milliseconds per cycle of opening subject, waiting for its first paint and closing it.
    double timeCycles(Subject subject, int cycles) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < cycles; ++i) {
            if (timeOpening(subject) < 0) {
                return -1;
            }
        }
        return static_cast<double>(clock.nsecsElapsed()) / 1e6 / cycles;
    }

    static void windowRows() {
        QTest::addColumn<Subject>("subject");
        for (Subject s : {Subject::Page1, Subject::Page2, Subject::Page3, Subject::Signs}) {
            QTest::newRow(nameOf(s)) << s;
        }
    }

    static void printSummary();

  private slots:
    void initTestCase() {
        velquira::testing::setUpTestApplication();
        program_ = std::make_unique<Program>(store_);
        // The first window of a process also loads the fonts and the pictures; none is timed.
        for (Subject s : {Subject::Page1, Subject::Page2, Subject::Page3, Subject::Signs,
                          Subject::PlainCode, Subject::PlainCodeWithHeadings}) {
            QVERIFY(timeOpening(s) >= 0);
        }
    }

    void cleanupTestCase() {
        closeEverything();
        program_.reset();
        printSummary();
    }

    // From the call that opens the window to its first paint flushed to the screen, with the two
    // plain-code windows timed the same way in the same call.
    void openWindow_data() { windowRows(); }
    void openWindow() {
        QFETCH(Subject, subject);
        closeEverything();
        std::array<Subject, 3> order{subject, Subject::PlainCode, Subject::PlainCodeWithHeadings};
        std::rotate(order.begin(), order.begin() + calls_++ % 3, order.end());
        Samples::Paired& opening = samples().opening[subject];
        double mine = -1;
        for (Subject s : order) {
            const double ms = timeOpening(s);
            QVERIFY2(ms >= 0, "no paint within five seconds");
            if (s == subject) {
                mine = ms;
                opening.window.push_back(ms);
            } else if (s == Subject::PlainCode) {
                opening.plainCode.push_back(ms);
            } else {
                opening.plainCodeWithHeadings.push_back(ms);
            }
        }
        QTest::setBenchmarkResult(mine, QTest::WalltimeMilliseconds);
    }

    // Opening, destroying and deleting the window, over and over; the plain-code windows go
    // through as many cycles in the same call, before it or after it by turns.
    void openAndCloseWindow_data() { windowRows(); }
    void openAndCloseWindow() {
        QFETCH(Subject, subject);
        closeEverything();
        Samples::Paired& paired = samples().openAndClose[subject];
        const auto timeReferences = [&] {
            constexpr int cycles = 8;
            paired.plainCode.push_back(timeCycles(Subject::PlainCode, cycles));
            paired.plainCodeWithHeadings.push_back(
                timeCycles(Subject::PlainCodeWithHeadings, cycles));
        };
        const bool referencesFirst = calls_++ % 2 == 1;
        if (referencesFirst) {
            timeReferences();
        }
        QElapsedTimer clock;
        int iterations = 0;
        clock.start();
        QBENCHMARK {
            QVERIFY(timeOpening(subject) >= 0);
            ++iterations;
        }
        paired.window.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 / iterations);
        if (!referencesFirst) {
            timeReferences();
        }
    }

    // "Resultados" on page 3 until the result box is up; the box is dismissed from inside its
    // event loop as soon as its first paint is on screen.
    void showResult_data() {
        QTest::addColumn<bool>("untilPainted");
        QTest::newRow("to the box's show event") << false;
        QTest::newRow("to the box's first paint") << true;
    }
    void showResult() {
        QFETCH(bool, untilPainted);
        if (!program_->windows().isVisible(Window::Page3)) {
            closeEverything();
            NewWindowWatch page;
            open(Subject::Page3);
            QVERIFY(page.waitForPaint());
        }
        NewWindowWatch watch;
        watch.onPainted([] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        program_->showResult();
        QVERIFY(watch.shownAt() >= 0);
        QVERIFY(watch.painted());
        QCOMPARE(watch.windowClass(), QByteArray("QMessageBox"));
        const double ms = untilPainted ? watch.paintedAt() : watch.shownAt();
        (untilPainted ? samples().boxPainted : samples().boxShown).push_back(ms);
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // One answer into the store, and one selection on page 3 with everything it sets off.
    void recordAnswer_data() {
        QTest::addColumn<bool>("throughPage");
        QTest::newRow("AnswerStore::record") << false;
        QTest::newRow("option selected on page 3") << true;
    }
    void recordAnswer() {
        QFETCH(bool, throughPage);
        QElapsedTimer clock;
        int iterations = 0;
        if (!throughPage) {
            clock.start();
            QBENCHMARK {
                store_.record(13, iterations++ % 7);
            }
            samples().recordNs.push_back(static_cast<double>(clock.nsecsElapsed()) / iterations);
            return;
        }
        closeEverything();
        QWidget* page = open(Subject::Page3);
        auto* low = page->findChild<QRadioButton*>(velquira::ui::names::option(13, 1));
        auto* high = page->findChild<QRadioButton*>(velquira::ui::names::option(13, 5));
        QVERIFY(low != nullptr && high != nullptr);
        clock.start();
        QBENCHMARK {
            (iterations++ % 2 == 0 ? low : high)->click();
        }
        samples().selectNs.push_back(static_cast<double>(clock.nsecsElapsed()) / iterations);
        QVERIFY(store_.answer(13).has_value());
    }
};

namespace {

// One table of windows against the plain-code windows timed alongside them.
void printPaired(const char* what, const std::map<Subject, Samples::Paired>& rows) {
    if (rows.empty()) {
        return;
    }
    std::printf(
        "\n| %s | ms | plain code: 8×7 options, 16 labels, 2 picture buttons | ratio | plain "
        "code: page 3's widgets (the same + 7 headings) | ratio "
        "|\n|---|---:|---:|---:|---:|---:|\n",
        what);
    for (const auto& [subject, p] : rows) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", nameOf(subject), spread(p.window).c_str(),
                    spread(p.plainCode).c_str(), ratio(p.window, p.plainCode).c_str(),
                    spread(p.plainCodeWithHeadings).c_str(),
                    ratio(p.window, p.plainCodeWithHeadings).c_str());
    }
}

}  // namespace

// The medians of the run, and their ratios to the plain-code windows.
void WindowsBench::printSummary() {
    const Samples& all = samples();
    std::printf("\nIn process, on the %s platform: median (25th–75th percentile) over calls\n",
                qPrintable(QGuiApplication::platformName()));
    printPaired("opened → first paint on screen", all.opening);
    printPaired("opened and closed, per cycle (QBENCHMARK)", all.openAndClose);
    if (!all.boxShown.empty() || !all.boxPainted.empty()) {
        std::printf("\n| \"Resultados\" on page 3 → | ms |\n|---|---:|\n");
        std::printf("| the box's show event | %s |\n", spread(all.boxShown).c_str());
        std::printf("| the box's first paint on screen | %s |\n", spread(all.boxPainted).c_str());
    }
    if (!all.recordNs.empty() || !all.selectNs.empty()) {
        std::printf("\n| recording an answer (QBENCHMARK) | ns |\n|---|---:|\n");
        std::printf("| AnswerStore::record | %s |\n", spread(all.recordNs).c_str());
        std::printf("| an option selected on page 3 | %s |\n", spread(all.selectNs).c_str());
    }
    std::fflush(stdout);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    bool medianGiven = false;
    for (char* arg : args) {
        medianGiven = medianGiven || std::strcmp(arg, "-median") == 0;
    }
    char median[] = "-median";
    char calls[] = "31";
    if (!medianGiven) {
        args.push_back(median);
        args.push_back(calls);
    }
    WindowsBench bench;
    return QTest::qExec(&bench, static_cast<int>(args.size()), args.data());
}

#include "windows_bench.moc"
