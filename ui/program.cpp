// The program's flow between its windows.
#include "ui/program.hpp"

#include <algorithm>
#include <utility>

#include "core/report.hpp"
#include "ui/mainwindow.hpp"
#include "ui/messagebox.hpp"
#include "ui/page.hpp"
#include "ui/signswindow.hpp"

namespace velquira::ui {

Program::Program(AnswerStore& store, QObject* parent)
    : QObject(parent), store_(store), windows_([this](Window window) { return create(window); }) {
    connect(&windows_, &WindowRegistry::allDestroyed, this, &Program::ended);
    connect(&windows_, &WindowRegistry::destroyedByCloseBox, this, &Program::closedByCloseBox);
}

Program::~Program() = default;

// Each window is connected as it is made: what the user does in it comes here as its signals.
QWidget* Program::create(Window window) {
    switch (window) {
        case Window::Page1:
        case Window::Page2:
        case Window::Page3: {
            const int page = pageNumber(window).value_or(0);
            auto* w = new QuestionnairePage(std::as_const(store_), page);
            connect(w, &QuestionnairePage::answered, this, &Program::record);
            connect(w, &QuestionnairePage::nextPageRequested, this,
                    [this, page] { nextPage(page); });
            connect(w, &QuestionnairePage::resultRequested, this, &Program::showResult);
            connect(w, &QuestionnairePage::leaveRequested, this, &Program::leave);
            return w;
        }
        case Window::Main: {
            auto* w = new MainWindow;
            connect(w, &MainWindow::testRequested, this, &Program::startTest);
            connect(w, &MainWindow::signsRequested, this, &Program::showSigns);
            connect(w, &MainWindow::aboutRequested, this, &Program::showAbout);
            connect(w, &MainWindow::closeRequested, this, &Program::closeMain);
            return w;
        }
        case Window::Signs: {
            auto* w = new SignsWindow;
            connect(w, &SignsWindow::closeRequested, this, &Program::closeSigns);
            return w;
        }
    }
    return nullptr;
}

void Program::start() {
    windows_.show(Window::Main);
}

void Program::startTest() {
    windows_.show(Window::Page1);
    windows_.hide(Window::Main);
}

void Program::showSigns() {
    windows_.show(Window::Signs);
}

void Program::showAbout() {
    showMessage(windows_.existing(Window::Main), aboutTitle(), aboutText());
}

void Program::closeMain() {
    windows_.destroy(Window::Main);
}

void Program::nextPage(int page) {
    if (const std::optional<Window> next = pageWindow(page + 1)) {
        windows_.show(*next);
    }
}

void Program::showResult() {
    // Resultados lives on the last page, over which the box opens.
    const Report report = reportFor(bandOf(store_.total()));
    showMessage(windows_.existing(pageWindows.back()), QString::fromStdString(report.title),
                QString::fromStdString(report.text));
}

void Program::leave() {
    // Salir lives on the last page: its own window goes here too, and is deleted only after this
    // returns.
    for (const Window page : pageWindows) {
        windows_.destroy(page);
    }
    windows_.destroy(Window::Signs);
    windows_.show(Window::Main);
}

void Program::closeSigns() {
    windows_.destroy(Window::Signs);
}

void Program::record(int item, int index) {
    store_.record(item, index);
}

void Program::closedByCloseBox(Window window) {
    // With the main window hidden and no page left, nothing on screen could go on or quit.
    const auto isOpenPage = [this](Window w) { return pageNumber(w) && windows_.exists(w); };
    if (pageNumber(window) && std::none_of(allWindows.begin(), allWindows.end(), isOpenPage) &&
        windows_.exists(Window::Main) && !windows_.isVisible(Window::Main)) {
        windows_.show(Window::Main);
    }
}

}  // namespace velquira::ui
