// What the browser tests hold the web build to, drawn by the desktop build: every window and box
// grabbed at 1x in a given state, and where each named control, menu entry and the box's OK
// button sits in its window, as JSON. webreference OUTPUT_DIR
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "core/answers.hpp"
#include "ui/application.hpp"
#include "ui/objectnames.hpp"
#include "ui/program.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

QJsonArray rectangle(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// The window's title, size and every visible named widget in it, in its own coordinates.
QJsonObject describe(const QWidget* w) {
    QJsonObject controls;
    for (const QWidget* child : w->findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() &&
            !child->objectName().startsWith(QLatin1String("qt_")) && child->isVisibleTo(w)) {
            controls[child->objectName()] =
                rectangle(QRect(child->mapTo(w, QPoint()), child->size()));
        }
    }
    if (const auto* bar = w->findChild<QMenuBar*>()) {
        const QPoint at = bar->mapTo(w, QPoint());
        for (QAction* action : bar->actions()) {
            const QString name =
                action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
            controls[name] = rectangle(bar->actionGeometry(action).translated(at));
        }
    }
    return {{"title", w->windowTitle()},
            {"size", QJsonArray{w->width(), w->height()}},
            {"controls", controls}};
}

// The entries of every drop-down menu of the window, in the menu's own coordinates.
QJsonObject menus(const QWidget* w) {
    QJsonObject all;
    for (QMenu* menu : w->findChildren<QMenu*>()) {
        QJsonObject entries;
        for (QAction* action : menu->actions()) {
            entries[action->objectName()] = rectangle(menu->actionGeometry(action));
        }
        all[menu->objectName()] = entries;
    }
    return all;
}

bool save(QWidget* w, const QDir& out, const QString& name) {
    QApplication::processEvents();
    return w->grab().save(out.filePath(name));
}

// Runs trigger, which opens a modal box, saves the box once it is on screen and describes it.
bool saveBox(const std::function<void()>& trigger, const QDir& out, const QString& name,
             QJsonObject& description) {
    bool ok = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            ok = save(box, out, name);
            description = describe(box);
            // (Qt's own names for the box's parts)
            QJsonObject parts;
            for (const char* name : {"qt_msgbox_label", "qt_msgboxex_icon_label"}) {
                if (const auto* part = box->findChild<QWidget*>(QLatin1String(name))) {
                    parts[QLatin1String(name)] =
                        rectangle(QRect(part->mapTo(box, QPoint()), part->size()));
                }
            }
            QAbstractButton* okButton = box->button(QMessageBox::Ok);
            parts[QStringLiteral("ok")] =
                rectangle(QRect(okButton->mapTo(box, QPoint()), okButton->size()));
            description[QStringLiteral("controls")] = parts;
            box->accept();
        }
    });
    poll.start(10);
    trigger();
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        qWarning("cannot create %s", qPrintable(out.path()));
        return 1;
    }

    AnswerStore store;
    Program program(store);
    WindowRegistry& windows = program.windows();
    QJsonObject windowsJson;
    QJsonObject about;
    QJsonObject result;
    bool ok = true;

    program.start();
    QWidget* main = windows.existing(Window::Main);
    ok &= save(main, out, QStringLiteral("main.png"));
    windowsJson[main->objectName()] = describe(main);
    ok &= saveBox([&] { program.showAbout(); }, out, QStringLiteral("about.png"), about);
    program.showSigns();
    QWidget* signs = windows.existing(Window::Signs);
    ok &= save(signs, out, QStringLiteral("signs.png"));
    windowsJson[signs->objectName()] = describe(signs);
    program.closeSigns();

    // The answers the browser test gives by clicks before it compares the pages: 0 leaves an
    // item unanswered.
    const int positions[] = {6, 5, 3, 2, 4, 5, 3, 6, 2, 4, 5, 3, 2, 4, 1, 5, 3, 2, 4, 0};
    QJsonArray answers;
    for (int n = 1; n <= itemCount; ++n) {
        answers.append(positions[n - 1]);
        if (positions[n - 1] > 0) {
            store.record(n, positions[n - 1] - 1);
        }
    }
    program.startTest();
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) {
            program.nextPage(page - 1);
        }
        QWidget* w = windows.existing(*pageWindow(page));
        // The focus where a click on the page's last answer leaves it.
        for (const Item& answered : itemsOnPage(page)) {
            if (const int position = positions[answered.number - 1]; position > 0) {
                w->findChild<QWidget*>(names::option(answered.number, position - 1))->setFocus();
            }
        }
        ok &= save(w, out, QStringLiteral("page%1.png").arg(page));
        windowsJson[w->objectName()] = describe(w);
    }
    ok &= saveBox([&] { program.showResult(); }, out, QStringLiteral("result.png"), result);

    // Each band's box at both its edges, every item answered: the positions are 1 but for the
    // first items, raised in turn to reach the total.
    QJsonArray bands;
    for (const int total : {20, 29, 30, 59, 60, 80, 81, 108, 109, 140}) {
        QJsonArray edge;
        int left = total - itemCount;
        for (int n = 1; n <= itemCount; ++n) {
            const int position = 1 + std::min(left, positionCount - 1);
            left -= position - 1;
            store.record(n, position - 1);
            edge.append(position);
        }
        if (store.total() != total) {
            qWarning("the positions for %d add up to %d", total, int(store.total()));
            return 1;
        }
        const QString file = QStringLiteral("result-%1.png").arg(total);
        QJsonObject box;
        ok &= saveBox([&] { program.showResult(); }, out, file, box);
        bands.append(QJsonObject{{"total", total},
                                 {"positions", edge},
                                 {"file", file},
                                 {"title", box[QStringLiteral("title")]},
                                 {"controls", box[QStringLiteral("controls")]}});
    }

    const QJsonObject all{{"windows", windowsJson}, {"menus", menus(main)}, {"about", about},
                          {"result", result},       {"answers", answers},   {"bands", bands}};
    QFile file(out.filePath(QStringLiteral("controls.json")));
    ok &= file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(all).toJson()) > 0;
    return ok ? 0 : 1;
}
