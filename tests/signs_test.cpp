// The stress-signs window: its texts, layout and look, its keyboard use, and how it comes and goes.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <QtMath>

#include <functional>
#include <memory>

#include "support.hpp"
#include "ui/colours.hpp"
#include "ui/fonts.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

const QString heading = QStringLiteral("Estas son algunas posibles señales de stress:");

// Typed out again rather than read from ui/signswindow.cpp, so that an accidental edit of a sign or
// of their order there shows up here.
const QStringList signs{
    QStringLiteral("* Agitación física. Ej: tamborilear con los dedos o piernas inquietas."),
    QStringLiteral("* Aspecto demacrado."),
    QStringLiteral("* Aspecto descuidado."),
    QStringLiteral("* Ataques de pánico."),
    QStringLiteral("* Aumento de la irritabilidad."),
    QStringLiteral("* Aumento de la susceptibilidad ante las críticas."),
    QStringLiteral("* Boca seca."),
    QStringLiteral("* Cambios en los hábitos de alimentación."),
    QStringLiteral("* Comerse las uñas."),
    QStringLiteral("* Despertarse demasiado temprano/dificultad para dormirse, pesadillas."),
    QStringLiteral("* Diarrea."),
    QStringLiteral("* Dolores de estómago en forma de nudos."),
    QStringLiteral("* Fallas de la memoria."),
    QStringLiteral("* Fuertes sentimientos de culpa."),
    QStringLiteral("* Incómoda sensación de presión."),
    QStringLiteral("* Incremento en el consumo de alcohol o de cigarrillos."),
    QStringLiteral("* Mandíbula tensa."),
    QStringLiteral("* Manos húmedas, dedos fríos."),
    QStringLiteral("* Manos temblorosas."),
    QStringLiteral("* Marcada pérdida de la concentración."),
    QStringLiteral("* Náuseas."),
    QStringLiteral("* Palpitaciones."),
    QStringLiteral("* Pérdida de la confianza en sí mismo."),
    QStringLiteral("* Pérdida del sentido de la perspectiva."),
    QStringLiteral("* Rebeldía."),
    QStringLiteral("* Sensación de cansancio aún al despertarnos."),
    QStringLiteral("* Sentimientos de furia, agresión y hostilidad."),
    QStringLiteral("* Tendencia a apartarse de actividades sociales."),
    QStringLiteral("* Tendencia a las lágrimas."),
    QStringLiteral("* Tensión."),
    QStringLiteral("* Tics nerviosos."),
};

// The list shows the signs in this order, one to a row; QListWidget counts its rows in int.
int rowOf(const QString& sign) {
    return static_cast<int>(signs.indexOf(sign));
}
const int lastRow = static_cast<int>(signs.size()) - 1;

QStringList texts(const QListWidget* list) {
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        result << list->item(row)->text();
    }
    return result;
}

// Some pixel of area, given in the window's own (logical) coordinates while a grab holds device
// pixels, is close to colour: text is drawn smoothed, so its edges blend, and at 1x a thin stem
// may be spread over two pixels with none of them the colour itself (Qt 6.8's FreeType engine on
// Windows: the darkest pixel of an "l" 73 away from the text's blue).
bool paints(const QImage& image, const QRect& area, const QColor& colour) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRect(QPoint(qFloor(area.left() * ratio), qFloor(area.top() * ratio)),
              QPoint(qCeil((area.right() + 1) * ratio) - 1, qCeil((area.bottom() + 1) * ratio) - 1))
            .intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 96 && qAbs(c.green() - colour.green()) < 96 &&
                qAbs(c.blue() - colour.blue()) < 96) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class SignsTest : public QObject, testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase() { testing::setUpTestApplication(); }
    void init() { startFresh(); }
    void cleanup() { end(); }

    void entriesInOrder();
    void window();
    void layout_data();
    void layout();
    void coloursAndFonts();
    void headingIsOneWholeLine();
    void longEntriesAreCutOffNotWrapped();
    void accessibleNames();
    void focusStartsInTheListAndTabAlternates();
    void focusInTheListShows();

    void oneInstance_data();
    void oneInstance();
    void closingThenReopeningGivesAFreshList_data();
    void closingThenReopeningGivesAFreshList();
    void leaveWithoutTheSignsOpenCreatesNone();
    void keepsTheProgramAliveAfterTheMainWindow();

  private:
    QWidget* openSigns();
    QWidget* signsWindow() { return existing(Window::Signs); }
    QListWidget* list() { return control<QListWidget>(Window::Signs, names::signs::list); }
};

QWidget* SignsTest::openSigns() {
    QWidget* w = open(Window::Signs);
    return w != nullptr && w->isActiveWindow() ? w : nullptr;
}

void SignsTest::entriesInOrder() {
    QVERIFY(openSigns());
    const QStringList shown = texts(list());
    QCOMPARE(shown, signs);
    for (const QString& sign : shown) {
        QVERIFY2(sign.startsWith(QStringLiteral("* ")) && sign.endsWith(QLatin1Char('.')),
                 qPrintable(sign));
    }
}

void SignsTest::window() {
    QWidget* w = openSigns();
    QVERIFY(w);
    QVERIFY(w->isWindow());
    QCOMPARE(w->objectName(), QStringLiteral("Form5"));
    QCOMPARE(w->windowTitle(), QString());
    // An empty native title would be replaced by the application's name.
    QVERIFY(w->windowHandle());
    QVERIFY(!w->windowHandle()->title().isEmpty());
    QVERIFY(w->windowHandle()->title().trimmed().isEmpty());
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(32, 32)));
    QCOMPARE(w->size(), toPixels(5400, 7110));
    QCOMPARE(w->minimumSize(), w->maximumSize());
}

void SignsTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Label1") << "Label1" << QRect(90, 90, 7155, 375);
    QTest::newRow("List1") << "List1" << QRect(90, 480, 5145, 6105);
    QTest::newRow("Command1") << "Command1" << QRect(4170, 6660, 1095, 375);
}

void SignsTest::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QVERIFY(openSigns());
    auto* control = signsWindow()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), signsWindow());
    QCOMPARE(control->geometry(), testing::pixelsOf(twips));
}

void SignsTest::coloursAndFonts() {
    QWidget* w = openSigns();
    QVERIFY(w);
    auto* label = w->findChild<QLabel*>(names::qt(names::signs::heading));
    auto* button = w->findChild<QPushButton*>(names::qt(names::signs::close));
    QListWidget* signsList = list();

    QCOMPARE(w->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(signsList->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(signsList->palette().color(QPalette::Text), QColor(0, 0, 255));

    QCOMPARE(label->font(), headingFont());
    QCOMPARE(QFontInfo(label->font()).bold(), true);
    QCOMPARE(signsList->font(), QApplication::font());
    QCOMPARE(button->font(), QApplication::font());

    // What is painted, not only what is asked for.
    const QImage shot = w->grab().toImage();
    QCOMPARE(testing::colourAt(shot, QPoint(2, 2)), QColor(0, 0, 255));
    // Below the list and the focus ring round it.
    QCOMPARE(testing::colourAt(shot, signsList->geometry().bottomLeft() + QPoint(2, 5)),
             QColor(0, 0, 255));
    QVERIFY(paints(shot, label->geometry().intersected(w->rect()), QColor(0, 255, 0)));
    const QRect shortRow =
        signsList->visualItemRect(signsList->item(rowOf(QStringLiteral("* Diarrea."))))
            .translated(signsList->viewport()->mapTo(w, QPoint()));
    QCOMPARE(testing::colourAt(shot, QPoint(shortRow.right() - 4, shortRow.center().y())),
             QColor(255, 255, 255));
    QVERIFY(paints(shot, shortRow, QColor(0, 0, 255)));
}

void SignsTest::headingIsOneWholeLine() {
    QWidget* w = openSigns();
    QVERIFY(w);
    auto* label = w->findChild<QLabel*>(names::qt(names::signs::heading));
    QCOMPARE(label->text(), heading);
    QVERIFY(!label->wordWrap());
    const QFontMetrics metrics(label->font());
    const int visibleWidth = w->width() - label->x();
    QVERIFY2(metrics.horizontalAdvance(heading) <= visibleWidth,
             qPrintable(QStringLiteral("heading %1 px, room %2 px")
                            .arg(metrics.horizontalAdvance(heading))
                            .arg(visibleWidth)));
    QVERIFY(label->height() >= metrics.height());
    QVERIFY(label->geometry().bottom() < list()->geometry().top());
}

void SignsTest::longEntriesAreCutOffNotWrapped() {
    QVERIFY(openSigns());
    QListWidget* signsList = list();
    const int room = signsList->viewport()->width();
    const QFontMetrics metrics(signsList->font());
    // Every entry but the longest is whole, in whatever face stands in for the laid-out one,
    // inside the margins the list draws its texts within; the longest may be cut off.
    const int longest = rowOf(
        QStringLiteral("* Despertarse demasiado temprano/dificultad para dormirse, pesadillas."));
    const int margin = signsList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    for (int row = 0; row < signsList->count(); ++row) {
        if (row != longest) {
            QVERIFY2(metrics.horizontalAdvance(signs[row]) + 2 * margin <= room,
                     qPrintable(signs[row]));
        }
    }

    // What the list does with an entry that does not fit, whatever the faces: one made here,
    // the longest sign said over until it is twice as wide as the list, keeps one line, and the
    // list does not scroll sideways to show it.
    QString tooLong = signs[longest];
    while (metrics.horizontalAdvance(tooLong) <= 2 * room) {
        tooLong += QLatin1Char(' ') + signs[longest];
    }
    auto* extra = new QListWidgetItem(tooLong, signsList);
    QCoreApplication::processEvents();
    const int oneLine =
        signsList->visualItemRect(signsList->item(rowOf(QStringLiteral("* Diarrea.")))).height();
    QVERIFY(oneLine < 2 * metrics.lineSpacing());
    for (int row = 0; row < signsList->count(); ++row) {
        QCOMPARE(signsList->visualItemRect(signsList->item(row)).height(), oneLine);
    }
    QVERIFY(!signsList->horizontalScrollBar()->isVisible());
    QCOMPARE(signsList->horizontalScrollBar()->maximum(), 0);
    // The text runs to the edge: neither wrapped nor shortened, it is drawn across the whole row.
    signsList->scrollToItem(extra);
    const QRect row = signsList->visualItemRect(extra);
    const QImage inside = signsList->viewport()->grab().toImage();
    const int edge = signsList->viewport()->width();  // with the scroll bar the new row brings
    QVERIFY(paints(inside, QRect(edge - margin - 10, row.top(), 10, row.height()),
                   signsList->palette().color(QPalette::Text)));
    // What the edge cuts off can still be read whole.
    QCOMPARE(signsList->item(longest)->toolTip(), signs[longest]);
}

void SignsTest::accessibleNames() {
    QWidget* w = openSigns();
    QVERIFY(w);
    QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(list());
    QVERIFY(listInterface);
    // The heading names the window, and is heard once: the list under it has no name of its own.
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), heading);
    QCOMPARE(listInterface->text(QAccessible::Name), QString());
    QCOMPARE(listInterface->childCount(), signs.size());
    for (int row = 0; row < signs.size(); ++row) {
        QCOMPARE(listInterface->child(row)->text(QAccessible::Name), signs[row]);
    }
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(
        w->findChild<QPushButton*>(names::qt(names::signs::close)));
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Cerrar"));
}

void SignsTest::focusStartsInTheListAndTabAlternates() {
    QWidget* w = openSigns();
    QVERIFY(w);
    QListWidget* signsList = list();
    auto* button = w->findChild<QPushButton*>(names::qt(names::signs::close));
    QCOMPARE(button->text(), QStringLiteral("&Cerrar"));

    QCOMPARE(QApplication::focusWidget(), signsList);
    QCOMPARE(signsList->currentRow(), -1);
    QVERIFY(signsList->selectedItems().isEmpty());

    QTest::keyClick(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), signsList);
    QTest::keyClick(w, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(w, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), signsList);
    // Coming back to the list marks nothing either; the first arrow key starts at the top.
    QCOMPARE(signsList->currentRow(), -1);
    QVERIFY(signsList->selectedItems().isEmpty());
    QTest::keyClick(signsList, Qt::Key_Down);
    QCOMPARE(signsList->currentRow(), 0);
}

// Whenever the list has the focus, with an entry current or none, the window shows it: a ring
// round the list (access_test sees it whole at every scale); and none once the focus is on Cerrar.
void SignsTest::focusInTheListShows() {
    QWidget* w = openSigns();
    QVERIFY(w);
    QListWidget* signsList = list();
    const auto ringed = [&] {
        const QImage shot = w->grab().toImage();
        const QRect around = signsList->geometry();
        return testing::colourAt(shot, QPoint(around.center().x(), around.bottom() + 2)) ==
               focusRingColour();
    };
    QVERIFY(ringed());
    QCOMPARE(signsList->currentRow(), -1);
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(!ringed());
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(ringed());
    QTest::keyClick(signsList, Qt::Key_Down);
    QCOMPARE(signsList->currentRow(), 0);
    QVERIFY(ringed());
}

void SignsTest::oneInstance_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Posibles señales de stress, twice") << true;
    QTest::newRow("showSigns, twice") << false;
}

void SignsTest::oneInstance() {
    QFETCH(bool, byMenu);
    program->start();
    QWidget* main = existing(Window::Main);
    QSignalSpy created(&program->windows(), &WindowRegistry::created);
    const std::function<void()> choose = [&] {
        if (byMenu) {
            menuCommand(names::main::menuSigns)->trigger();
        } else {
            program->showSigns();
        }
    };
    choose();
    QPointer<QWidget> first = signsWindow();
    QVERIFY(first);
    list()->setCurrentRow(4);
    choose();
    QCOMPARE(signsWindow(), first.data());
    QCOMPARE(list()->currentRow(), 4);  // brought forward, not rebuilt
    QCOMPARE(created.count(), 1);
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        shown += w->objectName() == QStringLiteral("Form5") && w->isVisible();
    }
    QCOMPARE(shown, 1);
    QVERIFY(main->isVisible());
}

void SignsTest::closingThenReopeningGivesAFreshList_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Alt+C") << "Alt+C";
    QTest::newRow("click on Cerrar") << "click";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Salir on page 3") << "Salir";
}

void SignsTest::closingThenReopeningGivesAFreshList() {
    QFETCH(QString, how);
    program->start();
    QPointer<QWidget> old = openSigns();
    QVERIFY(old);
    QListWidget* signsList = list();
    signsList->scrollToBottom();
    const QRect lastRect = signsList->visualItemRect(signsList->item(lastRow));
    QTest::mouseClick(signsList->viewport(), Qt::LeftButton, {}, lastRect.center());
    // Selecting only highlights: the window stays, nothing else opens.
    QCOMPARE(signsList->currentRow(), lastRow);
    QCOMPARE(signsList->selectedItems().size(), 1);
    QVERIFY(old->isVisible());
    QVERIFY(!program->windows().exists(Window::Page1));

    if (how == QStringLiteral("Alt+C")) {
        QTest::keyClick(old, Qt::Key_C, Qt::AltModifier);
    } else if (how == QStringLiteral("click")) {
        QTest::mouseClick(old->findChild<QPushButton*>(names::qt(names::signs::close)),
                          Qt::LeftButton);
    } else if (how == QStringLiteral("close box")) {
        QVERIFY(old->close());
    } else {
        program->startTest();
        program->nextPage(1);
        program->nextPage(2);
        program->leave();
    }
    // The access letter presses the button the way a click does, a moment later.
    QTRY_VERIFY(!program->windows().exists(Window::Signs));
    // Only this window closes; the main window's own "&Cerrar" does not answer Alt+C here.
    QVERIFY(program->windows().isVisible(Window::Main));
    QTRY_VERIFY(old.isNull());

    QVERIFY(openSigns());
    signsList = list();
    QCOMPARE(texts(signsList), signs);
    QCOMPARE(signsList->currentRow(), -1);
    QVERIFY(signsList->selectedItems().isEmpty());
    QCOMPARE(signsList->verticalScrollBar()->value(), 0);
    QCOMPARE(signsList->indexAt(QPoint(1, 1)).row(), 0);
    QCOMPARE(QApplication::focusWidget(), signsList);
}

void SignsTest::leaveWithoutTheSignsOpenCreatesNone() {
    program->start();
    QSignalSpy created(&program->windows(), &WindowRegistry::created);
    program->startTest();
    program->nextPage(1);
    program->nextPage(2);
    program->leave();
    QCOMPARE(created.count(), 3);  // the three pages, no signs window
    for (const QList<QVariant>& args : created) {
        QVERIFY(args.at(0).value<Window>() != Window::Signs);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QVERIFY(w->objectName() != QStringLiteral("Form5") || !w->isVisible());
    }
    QVERIFY(program->windows().isVisible(Window::Main));
}

void SignsTest::keepsTheProgramAliveAfterTheMainWindow() {
    QSignalSpy ended(program.get(), &Program::ended);
    program->start();
    QWidget* w = openSigns();
    QVERIFY(w);
    // With the main window still there, closing the signs ends nothing.
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!program->windows().exists(Window::Signs));
    QCOMPARE(ended.count(), 0);

    w = openSigns();
    QVERIFY(w);
    program->closeMain();
    QVERIFY(!program->windows().exists(Window::Main));
    QVERIFY(w->isVisible());
    QCOMPARE(ended.count(), 0);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!program->windows().exists(Window::Signs));
    QCOMPARE(ended.count(), 1);
}

QTEST_MAIN(SignsTest)
#include "signs_test.moc"
