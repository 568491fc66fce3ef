// Fitting a text into its room where the laid-out faces are missing: drawn smaller only as far as
// it must be, never below three quarters of its size, and left alone where it fits. Runs in the
// private DejaVu-only font set; with the laid-out faces installed it has nothing to check.
#include <QLabel>
#include <QTest>

#include "support.hpp"
#include "ui/fonts.hpp"
#include "ui/textfit.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

constexpr qreal laidOutPoints = 8.25;
constexpr qreal step = 0.25;

// A window with one label at the top left and, right below or beside its rectangle, a neighbour
// that bounds the label's room.
struct Room {
    QWidget window;
    QLabel* label = nullptr;
    QSize room;
    bool sizedToText = false;

    Room(const QString& text, QSize rect, QSize roomSize, bool sized)
        : room(roomSize), sizedToText(sized) {
        window.resize(400, 300);
        label = new QLabel(text, &window);
        label->setFont(arial(laidOutPoints));
        label->setWordWrap(true);
        auto* neighbour = new QWidget(&window);
        neighbour->setGeometry(sized ? QRect(room.width(), 0, 20, 20)
                                     : QRect(0, room.height(), 20, 20));
        placeText({label, QRect(QPoint(), rect), sized});
    }

    // Whether the text, in this size of the label's face, keeps to the room; measured by the
    // label's own rules on a label of its own.
    bool fitsAt(qreal points) const {
        QLabel probe(label->text());
        QFont font = label->font();
        font.setPointSizeF(points);
        probe.setFont(font);
        if (sizedToText) {
            return probe.sizeHint().width() <= room.width();
        }
        probe.setWordWrap(true);
        return probe.heightForWidth(label->width()) <= room.height();
    }
};

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void shrinksOnlyAsFarAsItMust_data();
    void shrinksOnlyAsFarAsItMust();
};

void TextFitTest::initTestCase() {
    testing::setUpTestApplication();
    if (laidOutFacesInstalled()) {
        QSKIP("the laid-out faces are installed: every text fits as laid out");
    }
}

void TextFitTest::shrinksOnlyAsFarAsItMust_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");  // the label's room, in lines of its laid-out font
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sizedToText");
    const QString sentence = QStringLiteral("Me preocupo mucho por lo que otros piensan de mí");
    QTest::newRow("fits as laid out") << QStringLiteral("Tranquilo") << 1 << 200 << false;
    QTest::newRow("wraps one line too many") << sentence << 2 << 115 << false;
    QTest::newRow("sized to its text, a neighbour beside") << sentence << 1 << 0 << true;
    QTest::newRow("no room even at three quarters")
        << (sentence + QLatin1Char(' ')).repeated(4) << 1 << 140 << false;
}

void TextFitTest::shrinksOnlyAsFarAsItMust() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, width);
    QFETCH(bool, sizedToText);
    const int lineHeight = QFontMetrics(arial(laidOutPoints)).lineSpacing();
    const QSize rect(width, lineHeight * lines);
    // Beside a label sized to its text, the room ends a little short of its laid-out width.
    const int oneLine = QFontMetrics(arial(laidOutPoints)).horizontalAdvance(text);
    const QSize room = sizedToText ? QSize(oneLine * 9 / 10, rect.height() + 100)
                                   : QSize(rect.width(), rect.height());
    Room r(text, sizedToText ? QSize(10, rect.height()) : rect, room, sizedToText);
    const bool fittedAsLaidOut = r.fitsAt(laidOutPoints);

    fitToRoom({r.label, sizedToText ? QRect(0, 0, 10, rect.height()) : QRect(QPoint(), rect),
               sizedToText});

    const qreal points = r.label->font().pointSizeF();
    QCOMPARE(r.label->font().family(), arial(laidOutPoints).family());
    QVERIFY2(points >= laidOutPoints * 0.75, qPrintable(QString::number(points)));
    const QByteArray at = QByteArray::number(points);
    if (fittedAsLaidOut) {
        QCOMPARE(points, laidOutPoints);
        return;
    }
    // Smaller than it must be: one step larger would have fitted.
    QVERIFY2(!r.fitsAt(points + step), "drawn smaller than it must be at " + at);
    // Shrunk, it fits, unless it stopped at the smallest size.
    QVERIFY2(r.fitsAt(points) || points - step < laidOutPoints * 0.75, "does not fit at " + at);
}

QTEST_MAIN(TextFitTest)
#include "textfit_test.moc"
