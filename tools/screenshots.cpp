// Renders every window of the program, the About box and one result box to PNG files, for the
// README: screenshots [--without-text] OUTPUT_DIR
// --without-text draws every text transparent, so that two builds' pictures can be compared for
// all but the smoothing of their letters (tools/debian.sh --screenshots).
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <functional>

#include "core/answers.hpp"
#include "core/catalogue.hpp"
#include "ui/application.hpp"
#include "ui/program.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

bool withoutText = false;

// Every role a text is drawn in, made transparent in the window and in everything inside it but
// the options, which have no text and draw their dot in the text's colour.
void hideText(QWidget* window) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (qobject_cast<QRadioButton*>(w) != nullptr) {
            continue;
        }
        QPalette p = w->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::BrightText, QPalette::HighlightedText}) {
            for (QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                p.setColor(group, role, Qt::transparent);
            }
        }
        w->setPalette(p);
    }
}

bool save(QWidget* w, const QDir& out, const QString& name) {
    if (withoutText) {
        hideText(w);
    }
    QApplication::processEvents();
    const bool ok = w->grab().save(out.filePath(name));
    if (!ok) {
        qWarning("could not write %s", qPrintable(out.filePath(name)));
    }
    return ok;
}

// Runs trigger, which opens a modal box, and saves the box once it is on screen.
bool saveBox(const std::function<void()>& trigger, const QDir& out, const QString& name) {
    bool ok = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            ok = save(box, out, name);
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
    QStringList arguments = QApplication::arguments().mid(1);
    withoutText = arguments.removeAll(QStringLiteral("--without-text")) > 0;
    const QDir out(arguments.isEmpty() ? QStringLiteral(".") : arguments.first());
    if (!out.exists() && !QDir().mkpath(out.path())) {
        qWarning("cannot create %s", qPrintable(out.path()));
        return 1;
    }

    AnswerStore store;
    Program program(store);
    WindowRegistry& windows = program.windows();
    bool ok = true;

    program.start();
    ok &= save(windows.existing(Window::Main), out, QStringLiteral("main.png"));
    ok &= saveBox([&] { program.showAbout(); }, out, QStringLiteral("about.png"));

    // A test half taken, as a person might answer it: the pages show what has been answered.
    // One position per item, 0 for none; an item added later is left unanswered.
    const std::array<int, itemCount> positions{6, 5, 3, 2, 4, 5, 3, 6, 2, 4,
                                               5, 3, 2, 4, 1, 5, 3, 2, 4, 0};
    for (int n = 1; n <= itemCount; ++n) {
        if (positions[static_cast<std::size_t>(n - 1)] > 0) {
            store.record(n, positions[static_cast<std::size_t>(n - 1)] - 1);
        }
    }
    program.startTest();
    ok &= save(windows.existing(Window::Page1), out, QStringLiteral("page1.png"));
    program.nextPage(1);
    ok &= save(windows.existing(Window::Page2), out, QStringLiteral("page2.png"));
    program.nextPage(2);
    ok &= save(windows.existing(Window::Page3), out, QStringLiteral("page3.png"));
    ok &= saveBox([&] { program.showResult(); }, out, QStringLiteral("result.png"));
    program.showSigns();
    ok &= save(windows.existing(Window::Signs), out, QStringLiteral("signs.png"));
    return ok ? 0 : 1;
}
