// The three questionnaire pages: where everything sits, how it looks, what the options record,
// how the keyboard moves through a page, and how the page buttons move between windows.
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "core/catalogue.hpp"
#include "support.hpp"
#include "ui/artwork.hpp"
#include "ui/fonts.hpp"

using namespace velquira;
using namespace velquira::ui;
using testing::pixelsOf;

namespace {

// How a control may differ from its rectangle in the layout.
enum class Fit {
    Exact,
    GrowsDown,    // a word-wrapped label: taller by just what its text needs, never shorter
    SizedToText,  // same top-left, the size of its text
    GrowsToHint,  // a button: larger only where its caption and picture need it
};

QRect twips(int left, int top, int width, int height) {
    return QRect(left, top, width, height);
}

QSize textSize(const QLabel* label) {
    return QFontMetrics(label->font())
        .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, label->text())
        .size();
}

void checkGeometry(QWidget* w, const QRect& layoutTwips, Fit fit) {
    const QRect expected = pixelsOf(layoutTwips);
    const QRect actual = w->geometry();
    switch (fit) {
        case Fit::Exact:
            QCOMPARE(actual, expected);
            break;
        case Fit::GrowsDown: {
            auto* label = qobject_cast<QLabel*>(w);
            QVERIFY(label && label->wordWrap());
            QCOMPARE(actual.topLeft(), expected.topLeft());
            QCOMPARE(actual.width(), expected.width());
            QCOMPARE(actual.height(),
                     std::max(expected.height(), label->heightForWidth(expected.width())));
            break;
        }
        case Fit::SizedToText: {
            auto* label = qobject_cast<QLabel*>(w);
            QVERIFY(label);
            QCOMPARE(actual.topLeft(), expected.topLeft());
            QCOMPARE(actual.size(), textSize(label));
            break;
        }
        case Fit::GrowsToHint:
            QCOMPARE(actual.topLeft(), expected.topLeft());
            QCOMPARE(actual.size(), expected.size().expandedTo(w->sizeHint()));
            break;
    }
}

// The tables below that are typed out on purpose, apart from the program's, cover what they cover;
// an item or a page of the program that one of them misses gets a row of its own, which fails with
// this message rather than pass unseen.
QByteArray notTypedIn(const char* what, int n) {
    return QStringLiteral("%1 %2 is in the program but not in this test's table: type it in")
        .arg(QLatin1String(what))
        .arg(n)
        .toUtf8();
}

QString accessibleText(QObject* o, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    return iface != nullptr ? iface->text(t) : QString();
}

}  // namespace

Q_DECLARE_METATYPE(Fit)

class PagesTest : public QObject, testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase() { testing::setUpTestApplication(); }
    void init() { startFresh(); }
    void cleanup() { end(); }

    void itemRows_data();
    void itemRows();
    void otherControls_data();
    void otherControls();
    void windows_data();
    void windows();
    void everyTextFitsAndNothingOverlaps_data();
    void everyTextFitsAndNothingOverlaps();
    void greenOnBlue_data();
    void greenOnBlue();
    void framesLieWhereTheyAreDrawnOnEveryQt_data();
    void framesLieWhereTheyAreDrawnOnEveryQt();

    void clickRecordsInItsOwnRowOnly_data();
    void clickRecordsInItsOwnRowOnly();
    void arrowKeysMoveAndRecordWithinARow();
    void tabOrderAndInitialFocus_data();
    void tabOrderAndInitialFocus();
    void tabEntersARowAtItsSelection();

    void aNewPageShowsTheStoredAnswers_data();
    void aNewPageShowsTheStoredAnswers();
    void reopenedPageShowsWhatWasAnswered();

    void goToNextPageTwiceLeavesOneWindow_data();
    void goToNextPageTwiceLeavesOneWindow();
    void leaveKeepsOnlyTheMainWindow_data();
    void leaveKeepsOnlyTheMainWindow();
    void closingEveryPageBringsBackTheMainWindow_data();
    void closingEveryPageBringsBackTheMainWindow();
};

// Typed out again from the layout rather than read from ui/pagelayouts.cpp, so that an
// accidental edit of a name or a rectangle there shows up here.
void PagesTest::itemRows_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QRect>("frameRect");
    QTest::addColumn<QRect>("firstOption");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QRect>("leftRect");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QRect>("rightRect");
    QTest::addColumn<Fit>("rightFit");

    QList<int> typed;
    const auto row = [&typed](int item, const char* frame, QRect frameRect, QRect firstOption,
                              const char* left, QRect leftRect, const char* right, QRect rightRect,
                              Fit rightFit = Fit::GrowsDown) {
        typed << item;
        QTest::addRow("item %d", item) << item << QString::fromLatin1(frame) << frameRect
                                       << firstOption << QString::fromLatin1(left) << leftRect
                                       << QString::fromLatin1(right) << rightRect << rightFit;
    };
    const QRect p1 = twips(75, 150, 315, 315);
    row(1, "Frame2", twips(1725, 2025, 2715, 615), p1, "Label2", twips(75, 2100, 1620, 510),
        "Label4_0", twips(4500, 2175, 1740, 390));
    row(2, "Frame3", twips(1725, 2700, 2715, 540), p1, "Label4_2", twips(75, 2775, 1665, 465),
        "Label4_1", twips(4500, 2925, 1785, 210), Fit::SizedToText);
    row(3, "Frame4", twips(1725, 3300, 2715, 540), p1, "Label4_4", twips(75, 3450, 1665, 240),
        "Label4_3", twips(4500, 3450, 1665, 240));
    row(4, "Frame5", twips(1725, 3900, 2715, 540), p1, "Label4_6", twips(75, 3975, 1665, 390),
        "Label4_5", twips(4500, 3975, 1890, 465));
    row(5, "Frame6", twips(1725, 4500, 2715, 540), p1, "Label4_8", twips(75, 4575, 1590, 615),
        "Label4_7", twips(4500, 4650, 1665, 390));

    const QRect p2 = twips(150, 225, 240, 315);
    row(6, "Frame1", twips(1725, 375, 2865, 690), p2, "Label4_0", twips(225, 450, 1440, 465),
        "Label4_8", twips(4725, 450, 1590, 465));
    row(7, "Frame2", twips(1725, 1050, 2865, 690), p2, "Label4_2", twips(225, 1125, 1365, 315),
        "Label4_1", twips(4650, 1200, 1590, 315));
    row(8, "Frame3", twips(1725, 1725, 2865, 690), twips(150, 225, 225, 345), "Label4_4",
        twips(225, 1800, 1365, 465), "Label4_3", twips(4650, 1875, 1515, 465));
    row(9, "Frame4", twips(1725, 2400, 2865, 615), p2, "Label4_6", twips(225, 2475, 1365, 465),
        "Label4_5", twips(4650, 2475, 1365, 465));
    row(10, "Frame5", twips(1725, 3000, 2865, 615), p2, "Label4_9", twips(225, 3075, 1365, 840),
        "Label4_7", twips(4650, 3075, 1815, 840));
    row(11, "Frame6", twips(1725, 3975, 2865, 615), p2, "Label4_11", twips(225, 4125, 1365, 315),
        "Label4_10", twips(4650, 4050, 1665, 390));
    row(12, "Frame7", twips(1725, 4575, 2865, 540), twips(150, 150, 240, 315), "Label4_13",
        twips(225, 4725, 1365, 315), "Label4_12", twips(4725, 4725, 1365, 315));

    const QRect p3 = twips(150, 225, 240, 240);
    row(13, "Frame1", twips(2025, 375, 2790, 615), twips(150, 225, 240, 315), "Label4_0",
        twips(75, 450, 1890, 540), "Label4_13", twips(4875, 525, 1890, 465));
    row(14, "Frame2", twips(2025, 975, 2790, 615), p3, "Label4_2", twips(75, 1050, 1890, 540),
        "Label4_1", twips(4875, 1050, 1740, 540));
    row(15, "Frame3", twips(2025, 1575, 2790, 615), p3, "Label4_4", twips(75, 1725, 1890, 390),
        "Label4_3", twips(4875, 1725, 1890, 465));
    row(16, "Frame4", twips(2025, 2175, 2790, 615), p3, "Label4_6", twips(75, 2325, 1890, 465),
        "Label4_5", twips(4875, 2325, 1890, 465));
    row(17, "Frame5", twips(2025, 2775, 2790, 615), p3, "Label4_8", twips(75, 2925, 1890, 465),
        "Label4_7", twips(4875, 2925, 1890, 465));
    row(18, "Frame6", twips(2025, 3375, 2790, 615), p3, "Label4_10", twips(75, 3525, 1890, 465),
        "Label4_9", twips(4875, 3450, 1890, 615));
    row(19, "Frame7", twips(2025, 4125, 2790, 615), p3, "Label4_12", twips(75, 4200, 1890, 465),
        "Label4_11", twips(4875, 4275, 1890, 615));
    row(20, "Frame8", twips(2025, 5025, 2790, 540), p3, "Label4_15", twips(75, 5175, 1890, 240),
        "Label4_14", twips(4875, 5100, 1890, 465));

    for (int n = 1; n <= itemCount; ++n) {
        if (!typed.contains(n)) {
            QTest::addRow("item %d", n) << n << QString() << QRect() << QRect() << QString()
                                        << QRect() << QString() << QRect() << Fit::Exact;
        }
    }
}

// Each item's frame, its seven options and its two statements: place, text, font, and what a
// screen reader hears.
void PagesTest::itemRows() {
    QFETCH(int, item);
    QFETCH(QString, frame);
    QFETCH(QRect, frameRect);
    QFETCH(QRect, firstOption);
    QFETCH(QString, left);
    QFETCH(QRect, leftRect);
    QFETCH(QString, right);
    QFETCH(QRect, rightRect);
    QFETCH(Fit, rightFit);
    QVERIFY2(item <= itemCount, "an item this table holds is no longer in the catalogue");
    QVERIFY2(!frame.isEmpty(), notTypedIn("item", item).constData());
    const Item& it = velquira::item(item);
    QWidget* w = openPage(it.page);

    auto* box = w->findChild<QGroupBox*>(frame);
    QVERIFY(box);
    checkGeometry(box, frameRect, Fit::Exact);
    QVERIFY(box->title().isEmpty());
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QCOMPARE(accessibleText(box, QAccessible::Name),
             QStringLiteral("Pregunta %1: de «%2» (1) a «%3» (7)")
                 .arg(item)
                 .arg(toQString(it.left), toQString(it.right)));

    for (int i = 0; i < positionCount; ++i) {
        QRadioButton* o = option(item, i);
        QVERIFY(o);
        QCOMPARE(o->parentWidget(), box);
        QVERIFY(o->text().isEmpty());
        QVERIFY(!o->isChecked());
        QVERIFY(o->group() != nullptr);
        QCOMPARE(o->group()->id(o), i);
        checkGeometry(o, firstOption.translated(375 * i, 0), Fit::Exact);
        QVERIFY(box->rect().contains(o->geometry()));
        QCOMPARE(accessibleText(o, QAccessible::Name),
                 QStringLiteral("Pregunta %1, opción %2 de 7").arg(item).arg(i + 1));
    }

    auto* leftLabel = w->findChild<QLabel*>(left);
    auto* rightLabel = w->findChild<QLabel*>(right);
    QVERIFY(leftLabel && rightLabel);
    QCOMPARE(leftLabel->text(), toQString(it.left));
    QCOMPARE(rightLabel->text(), toQString(it.right));
    checkGeometry(leftLabel, leftRect, Fit::GrowsDown);
    checkGeometry(rightLabel, rightRect, rightFit);
    for (QLabel* label : {leftLabel, rightLabel}) {
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        if (laidOutFacesInstalled()) {
            QCOMPARE(label->font().pointSizeF(), 8.25);
        } else {
            QVERIFY(label->font().pointSizeF() <= 8.25 && label->font().pointSizeF() >= 6.1875);
        }
        QVERIFY(!label->font().bold());
        QVERIFY(label->wordWrap());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

// Typed out again from the layout, as the rows are above: the one copy of the buttons' and
// headings' rectangles apart from ui/pagelayouts.cpp, on purpose.
void PagesTest::otherControls_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<Fit>("fit");

    const auto row = [](int page, const QString& name, QRect rect, Fit fit) {
        QTest::addRow("page %d %s", page, qPrintable(name)) << page << name << rect << fit;
    };
    row(1, QStringLiteral("Frame1"), twips(75, 225, 6240, 1140), Fit::Exact);
    row(1, QStringLiteral("Label1"), twips(225, 300, 5115, 765), Fit::GrowsDown);
    row(1, QStringLiteral("Command1"), twips(4950, 5250, 1215, 390), Fit::GrowsToHint);
    row(2, QStringLiteral("Command2"), twips(5025, 5175, 1215, 390), Fit::GrowsToHint);
    row(3, QStringLiteral("Command2"), twips(120, 5580, 960, 780), Fit::GrowsToHint);
    row(3, QStringLiteral("Command1"), twips(5550, 5610, 1290, 780), Fit::GrowsToHint);
    struct Headings {
        int page;
        int top;
        int firstLeft;
    };
    const Headings headings[] = {{1, 1650, 1875}, {2, 75, 1950}, {3, 75, 2250}};
    for (int p = 1; p <= pageCount; ++p) {
        const auto* h = std::find_if(std::begin(headings), std::end(headings),
                                     [p](const Headings& h) { return h.page == p; });
        if (h == std::end(headings)) {
            row(p, QString(), QRect(), Fit::Exact);
            continue;
        }
        for (int i = 0; i < positionCount; ++i) {
            row(p, QStringLiteral("Label3_%1").arg(i),
                twips(h->firstLeft + 375 * i, h->top, 135, 240), Fit::SizedToText);
        }
    }
}

void PagesTest::otherControls() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(Fit, fit);
    QVERIFY2(page <= pageCount, "a page this table holds is no longer in the program");
    QVERIFY2(!name.isEmpty(), notTypedIn("the headings of page", page).constData());
    QWidget* control = openPage(page)->findChild<QWidget*>(name);
    QVERIFY(control);
    checkGeometry(control, rect, fit);
}

void PagesTest::windows_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QStringList>("captions");  // the buttons, in Tab order
    QTest::addColumn<bool>("pictures");

    QTest::newRow("page 1") << 1 << "Form2"
                            << QStringLiteral("¿Cuán estresante es su estilo de vida? (Pag.1)")
                            << QSize(430, 382) << QStringList{QStringLiteral(" Ir a página 2")}
                            << false;
    QTest::newRow("page 2") << 2 << "Form3" << QStringLiteral("Pag.2") << QSize(429, 377)
                            << QStringList{QStringLiteral("Ir a página 3")} << false;
    QTest::newRow("page 3") << 3 << "Form4" << QStringLiteral("Pag.3") << QSize(459, 430)
                            << QStringList{QStringLiteral("Resultados"), QStringLiteral("Salir")}
                            << true;
    for (int p = 4; p <= pageCount; ++p) {
        QTest::addRow("page %d", p)
            << p << QString() << QString() << QSize() << QStringList() << false;
    }
}

// The window itself, its headings and its buttons; page 1 also its instructions.
void PagesTest::windows() {
    QFETCH(int, page);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QSize, client);
    QFETCH(QStringList, captions);
    QFETCH(bool, pictures);
    QVERIFY2(page <= pageCount, "a page this table holds is no longer in the program");
    QVERIFY2(!form.isEmpty(), notTypedIn("page", page).constData());
    QWidget* w = openPage(page);

    QCOMPARE(w->objectName(), form);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->size(), client);
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(w->windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());

    for (int i = 0; i < positionCount; ++i) {
        auto* heading = w->findChild<QLabel*>(QStringLiteral("Label3_%1").arg(i));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString::number(i + 1));
        QCOMPARE(heading->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(heading->font().pointSizeF(), 9.75);
        QVERIFY(heading->font().bold());
    }

    QStringList seen;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(b) != nullptr) {
            continue;
        }
        seen << b->text();
        QCOMPARE(accessibleText(b, QAccessible::Name), b->text());
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
        auto* tool = qobject_cast<QToolButton*>(b);
        QCOMPARE(tool != nullptr, pictures);
        if (tool != nullptr) {
            QCOMPARE(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(tool->iconSize(), QSize(32, 32));
            const QIcon expected =
                b->text() == QStringLiteral("Salir") ? exitPicture() : resultPicture();
            QVERIFY(!expected.isNull());
            QCOMPARE(tool->icon().pixmap(32).toImage(), expected.pixmap(32).toImage());
        }
    }
    std::sort(seen.begin(), seen.end());
    std::sort(captions.begin(), captions.end());
    QCOMPARE(seen, captions);

    auto* frame = w->findChild<QGroupBox*>(names::qt(names::page1::instructionsFrame));
    auto* instructions = w->findChild<QLabel*>(names::qt(names::page1::instructions));
    QCOMPARE(instructions != nullptr, page == 1);
    if (page == 1) {
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("Indicaciones"));
        QCOMPARE(frame->font().family(), QStringLiteral("Arial"));
        QCOMPARE(frame->font().pointSizeF(), 9.0);
        QVERIFY(frame->font().bold());
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(instructions->parentWidget(), frame);
        QCOMPARE(instructions->text(),
                 QStringLiteral("Marque las opciones bajo el número que indica con más precisión "
                                "dónde siente usted que está en las siguientes escalas y luego "
                                "pulse \"Resultado\", al final del formulario."));
        QCOMPARE(instructions->font().family(), QStringLiteral("Arial"));
        QCOMPARE(instructions->font().pointSizeF(), 9.75);
        QVERIFY(!instructions->font().bold());
        QVERIFY(instructions->wordWrap());
    }
}

// One row per page, for the checks that every page passes alike.
static void eachPage() {
    QTest::addColumn<int>("page");
    for (int p = 1; p <= pageCount; ++p) {
        QTest::addRow("page %d", p) << p;
    }
}

void PagesTest::everyTextFitsAndNothingOverlaps_data() {
    eachPage();
}

// In the fonts the program runs with: no label cuts off its text, no caption is squeezed, and no
// text, grown or not, runs into another control or out of the window.
void PagesTest::everyTextFitsAndNothingOverlaps() {
    QFETCH(int, page);
    QWidget* w = openPage(page);

    QList<QPair<QString, QRect>> placed;  // in the page's coordinates
    for (QLabel* label : w->findChildren<QLabel*>()) {
        const QRect room = label->contentsRect();
        const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, room.width(), 2000), flags, label->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(label->objectName()));
        if (label->parentWidget() == w) {
            placed.append({label->objectName(), needed.translated(label->pos() + room.topLeft())});
        }
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const QSize hint = b->sizeHint();
        QVERIFY2(hint.width() <= b->width() && hint.height() <= b->height(),
                 qPrintable(b->objectName()));
        if (b->parentWidget() == w) {
            placed.append({b->objectName(), b->geometry()});
        }
    }
    QList<QPair<QString, QRect>> frames;
    for (QGroupBox* frame : w->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        frames.append({frame->objectName(), frame->geometry()});
    }

    // Neighbouring frames share an edge in the layout; nothing else shares anything.
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const auto& [name, rect] = placed[i];
        QVERIFY2(w->rect().contains(rect), qPrintable(name));
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            QVERIFY2(!rect.intersects(placed[j].second),
                     qPrintable(name + QStringLiteral(" / ") + placed[j].first));
        }
        for (const auto& [frameName, frameRect] : frames) {
            QVERIFY2(!rect.intersects(frameRect),
                     qPrintable(name + QStringLiteral(" / ") + frameName));
        }
    }

    if (page == 1) {
        auto* frame = w->findChild<QGroupBox*>(names::qt(names::page1::instructionsFrame));
        auto* instructions = w->findChild<QLabel*>(names::qt(names::page1::instructions));
        QVERIFY(frame && instructions);
        // Below the caption and inside the frame's border.
        QVERIFY(frame->contentsRect().contains(instructions->geometry()));
        QVERIFY(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width());
    }
}

void PagesTest::greenOnBlue_data() {
    everyTextFitsAndNothingOverlaps_data();
}

// The colours are set exactly, and the labels really are drawn with them: a blue ground, green
// strokes, and no red anywhere (the style tints the inside of a frame very slightly).
void PagesTest::greenOnBlue() {
    QFETCH(int, page);
    QWidget* w = openPage(page);
    const QColor blue(0, 0, 255);
    const QColor green(0, 255, 0);
    for (QLabel* label : w->findChildren<QLabel*>()) {
        QCOMPARE(label->palette().color(QPalette::WindowText), green);
        QCOMPARE(label->palette().color(QPalette::Window), blue);
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> counts;
        int greenest = 0;
        bool red = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ++counts[c.rgb()];
                greenest = std::max(greenest, c.green() - c.blue());
                red = red || c.red() != 0;
            }
        }
        const QColor ground = QColor::fromRgb(
            std::max_element(counts.cbegin(), counts.cend()).key());  // the most frequent
        QVERIFY2(ground.red() == 0 && ground.green() == 0 && ground.blue() >= 248,
                 qPrintable(label->objectName()));
        QVERIFY2(greenest > 100 && !red, qPrintable(label->objectName()));
    }
    for (QGroupBox* frame : w->findChildren<QGroupBox*>()) {
        QCOMPARE(frame->palette().color(QPalette::WindowText), green);
        QCOMPARE(frame->palette().color(QPalette::Window), blue);
    }
    for (QRadioButton* o : w->findChildren<QRadioButton*>()) {
        if (o->hasFocus()) {
            continue;  // ringed, in a colour of its own
        }
        const QImage image = o->grab().toImage();
        const QColor corner = image.pixelColor(image.width() - 1, 0);
        QVERIFY2(corner.red() == 0 && corner.green() == 0 && corner.blue() >= 248,
                 qPrintable(o->objectName()));
    }
}

void PagesTest::framesLieWhereTheyAreDrawnOnEveryQt_data() {
    everyTextFitsAndNothingOverlaps_data();
}

// The program draws the frames itself, so that a newer Qt's Fusion (6.8 moved them up) leaves
// them where they were: a row's top line 4 pixels below the row's top, the instructions' line
// 4 pixels below the caption's line height; above the line, the page's blue alone.
void PagesTest::framesLieWhereTheyAreDrawnOnEveryQt() {
    QFETCH(int, page);
    QWidget* w = openPage(page);
    const QList<QGroupBox*> frames = w->findChildren<QGroupBox*>();
    QVERIFY(!frames.isEmpty());
    for (QGroupBox* frame : frames) {
        const int caption =
            frame->title().isEmpty()
                ? 0
                : std::max(frame->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                           QFontMetrics(frame->font()).height());
        const int line = caption + 4;
        // (drawn at one device pixel to the pixel, whatever the screen's scale)
        QImage image(frame->size(), QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        frame->render(&image);
        // (a column right of the caption and clear of the options)
        const int x = image.width() - 8;
        for (int y = 0; y < line; ++y) {
            QVERIFY2(image.pixelColor(x, y) == QColor(0, 0, 255),
                     qPrintable(QStringLiteral("%1: row %2").arg(frame->objectName()).arg(y)));
        }
        QVERIFY2(image.pixelColor(x, line) != QColor(0, 0, 255), qPrintable(frame->objectName()));
    }
}

void PagesTest::clickRecordsInItsOwnRowOnly_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("index");
    QTest::newRow("item 1 at 1") << 1 << 0;
    QTest::newRow("item 5 at 7") << 5 << 6;
    QTest::newRow("item 8 at 4") << 8 << 3;
    QTest::newRow("item 12 at 7") << 12 << 6;
    QTest::newRow("item 13 at 3") << 13 << 2;
    QTest::newRow("item 20 at 6") << 20 << 5;
}

void PagesTest::clickRecordsInItsOwnRowOnly() {
    QFETCH(int, item);
    QFETCH(int, index);
    const int p = velquira::item(item).page;
    openPage(p);
    CLICK(option(item, index));
    QVERIFY(option(item, index)->isChecked());
    QCOMPARE(store.answer(item), Answer(index + 1));
    for (int n = 1; n <= itemCount; ++n) {
        if (n != item) {
            QVERIFY2(!store.answer(n), qPrintable(QString::number(n)));
        }
    }
    for (const Item& other : itemsOnPage(p)) {
        if (other.number != item) {
            QCOMPARE(option(other.number, 0)->group()->checkedButton(), nullptr);
        }
    }
}

// Left and right move the selection along the row and record each step, also from a row with
// no answer yet; up and down do not leave it; the ends do not wrap.
void PagesTest::arrowKeysMoveAndRecordWithinARow() {
    openPage(1);
    CLICK(option(2, 3));
    QCOMPARE(store.answer(2), Answer(4));
    QCOMPARE(QApplication::focusWidget(), option(2, 3));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(option(2, 4)->isChecked());
    QCOMPARE(QApplication::focusWidget(), option(2, 4));
    QCOMPARE(store.answer(2), Answer(5));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(option(2, 2)->isChecked());
    QCOMPARE(store.answer(2), Answer(3));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), option(2, 1));
    QCOMPARE(store.answer(2), Answer(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), option(2, 2));
    QVERIFY(option(2, 2)->isChecked());

    CLICK(option(2, 6));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), option(2, 6));
    QCOMPARE(store.answer(2), Answer(7));

    for (int n : {1, 3, 4, 5}) {
        QVERIFY(!store.answer(n));
        QCOMPARE(option(n, 0)->group()->checkedButton(), nullptr);
    }

    option(4, 0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), option(4, 1));
    QVERIFY(option(4, 1)->isChecked());
    QCOMPARE(store.answer(4), Answer(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), option(4, 0));
    QCOMPARE(store.answer(4), Answer(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(store.answer(4), Answer(1));
    QCOMPARE(store.answer(2), Answer(7));
}

void PagesTest::tabOrderAndInitialFocus_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");  // from the control that has the focus on opening

    QStringList page1;
    for (int n = 1; n <= 5; ++n) {
        page1 << names::option(n, 0);
    }
    page1 << names::qt(names::page1::next);
    QStringList page2{names::qt(names::page2::next)};
    for (int n = 6; n <= 12; ++n) {
        page2 << names::option(n, 0);
    }
    QStringList page3{names::qt(names::page3::result), names::qt(names::page3::leave)};
    for (int n = 13; n <= 20; ++n) {
        page3 << names::option(n, 0);
    }
    QTest::newRow("page 1") << 1 << page1;
    QTest::newRow("page 2") << 2 << page2;
    QTest::newRow("page 3") << 3 << page3;
    for (int p = 4; p <= pageCount; ++p) {
        QTest::addRow("page %d", p) << p << QStringList();
    }
}

// One stop per row, in the page's own order, round and back again.
void PagesTest::tabOrderAndInitialFocus() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QVERIFY2(page <= pageCount, "a page this table holds is no longer in the program");
    QVERIFY2(!order.isEmpty(), notTypedIn("page", page).constData());
    openPage(page);

    QVERIFY(QApplication::focusWidget());
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, order + QStringList{order.first()});

    QStringList backward;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, order);
}

// Tab enters a row on its selected option, wherever the focus last was inside it; on the first
// option when nothing is selected.
void PagesTest::tabEntersARowAtItsSelection() {
    store.record(3, 4);
    openPage(1);
    QVERIFY(option(3, 4)->isChecked());
    QCOMPARE(QApplication::focusWidget(), option(1, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), option(3, 4));

    CLICK(option(1, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), option(2, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), option(2, 1));
    QVERIFY(option(2, 1)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), option(1, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), option(2, 1));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), option(3, 4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(option(3, 3)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), option(3, 3));
}

void PagesTest::aNewPageShowsTheStoredAnswers_data() {
    eachPage();
}

// Every other item holds an answer; the page shows exactly those, and showing them is no answer.
void PagesTest::aNewPageShowsTheStoredAnswers() {
    QFETCH(int, page);
    for (int n = 1; n <= itemCount; n += 2) {
        store.record(n, n % positionCount);
    }
    const AnswerStore before = store;
    openPage(page);
    for (const Item& it : itemsOnPage(page)) {
        QAbstractButton* checked = option(it.number, 0)->group()->checkedButton();
        if (it.number % 2 == 1) {
            QCOMPARE(checked, option(it.number, it.number % positionCount));
        } else {
            QCOMPARE(checked, nullptr);
        }
    }
    for (int n = 1; n <= itemCount; ++n) {
        QCOMPARE(store.answer(n), before.answer(n));
    }
}

// A page closed from its title bar and opened again from the page before it comes back with the
// answers it recorded.
void PagesTest::reopenedPageShowsWhatWasAnswered() {
    program->startTest();
    QVERIFY(QTest::qWaitForWindowActive(page(1)));
    CLICK(nextButton(1));
    QPointer<QWidget> first = page(2);
    QVERIFY(QTest::qWaitForWindowActive(first));
    CLICK(option(7, 2));
    CLICK(option(11, 6));

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(!program->windows().isVisible(Window::Main));

    CLICK(nextButton(1));
    QVERIFY(page(2) && page(2)->isVisible());
    QVERIFY(option(7, 2)->isChecked());
    QVERIFY(option(11, 6)->isChecked());
    for (int n : {6, 8, 9, 10, 12}) {
        QCOMPARE(option(n, 0)->group()->checkedButton(), nullptr);
    }
    QCOMPARE(store.answer(7), Answer(3));
    QCOMPARE(store.answer(11), Answer(7));
}

void PagesTest::goToNextPageTwiceLeavesOneWindow_data() {
    QTest::addColumn<int>("from");
    QTest::newRow("Ir a página 2") << 1;
    QTest::newRow("Ir a página 3") << 2;
}

void PagesTest::goToNextPageTwiceLeavesOneWindow() {
    QFETCH(int, from);
    program->startTest();
    if (from == 2) {
        program->nextPage(1);
    }
    QVERIFY(QTest::qWaitForWindowActive(page(from)));
    QAbstractButton* go = nextButton(from);
    QVERIFY(go);
    CLICK(go);
    QWidget* next = page(from + 1);
    QVERIFY(next);
    CLICK(go);
    QCOMPARE(page(from + 1), next);
    QVERIFY(QTest::qWaitForWindowActive(next));

    int visibleNext = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        visibleNext += w->isVisible() && w->objectName() == next->objectName() ? 1 : 0;
    }
    QCOMPARE(visibleNext, 1);
    QVERIFY(page(from)->isVisible());
    QVERIFY(!program->windows().isVisible(Window::Main));
}

void PagesTest::leaveKeepsOnlyTheMainWindow_data() {
    QTest::addColumn<bool>("page1Open");
    QTest::addColumn<bool>("page2Open");
    QTest::addColumn<bool>("signsOpen");
    for (int mix = 0; mix < 8; ++mix) {
        const bool p1 = (mix & 1) != 0;
        const bool p2 = (mix & 2) != 0;
        const bool signs = (mix & 4) != 0;
        QTest::addRow("page 1 %s, page 2 %s, signs %s", p1 ? "open" : "closed",
                      p2 ? "open" : "closed", signs ? "open" : "never opened")
            << p1 << p2 << signs;
    }
}

void PagesTest::leaveKeepsOnlyTheMainWindow() {
    QFETCH(bool, page1Open);
    QFETCH(bool, page2Open);
    QFETCH(bool, signsOpen);
    program->start();
    if (signsOpen) {
        program->showSigns();
    }
    program->startTest();
    QVERIFY(QTest::qWaitForWindowActive(page(1)));
    CLICK(option(1, 3));
    for (int p = 1; p < pageCount; ++p) {
        CLICK(nextButton(p));
    }
    QVERIFY(QTest::qWaitForWindowActive(page(pageCount)));
    CLICK(option(itemCount, 6));
    if (!page1Open) {
        page(1)->close();
    }
    if (!page2Open) {
        page(2)->close();
    }
    QVERIFY(!program->windows().isVisible(Window::Main));

    CLICK(leaveButton());
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form1")});
    for (Window kind : allWindows) {
        QVERIFY(kind == Window::Main || !program->windows().exists(kind));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form1")});
    QCOMPARE(store.answer(1), Answer(4));
    QCOMPARE(store.answer(itemCount), Answer(7));
}

void PagesTest::closingEveryPageBringsBackTheMainWindow_data() {
    QTest::addColumn<QList<int>>("closing");  // the pages opened, in the order they are closed
    QTest::newRow("page 1 alone") << QList<int>{1};
    QTest::newRow("1, 2, 3") << QList<int>{1, 2, 3};
    QTest::newRow("3, 2, 1") << QList<int>{3, 2, 1};
    QTest::newRow("2, 3, 1") << QList<int>{2, 3, 1};
    QTest::newRow("two pages, 1 then 2") << QList<int>{1, 2};
}

// While one page remains the main window stays hidden; closing the last one brings it back.
void PagesTest::closingEveryPageBringsBackTheMainWindow() {
    QFETCH(QList<int>, closing);
    program->start();
    program->startTest();
    for (int p = 2; p <= static_cast<int>(closing.size()); ++p) {
        program->nextPage(p - 1);
    }
    CLICK(option(1, 6));
    for (qsizetype i = 0; i < closing.size(); ++i) {
        QVERIFY(!program->windows().isVisible(Window::Main));
        QWidget* w = page(closing[i]);
        QVERIFY(w && w->isVisible());
        w->close();
        QVERIFY(page(closing[i]) == nullptr);
    }
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form1")});
    QCOMPARE(store.answer(1), Answer(7));
}

QTEST_MAIN(PagesTest)
#include "pages_test.moc"
