// The program's flow between its windows.
#include "ui/program.hpp"

#include <algorithm>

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

QWidget* Program::create(Window window) {
    switch (window) {
        case Window::Main:
            return new MainWindow(*this);
        case Window::Page1:
        case Window::Page2:
        case Window::Page3:
            return new QuestionnairePage(*this, pageNumber(window).value_or(1));
        case Window::Signs:
            return new SignsWindow(*this);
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
    const Report report = reportFor(bandOf(store_.total()));
    showMessage(windows_.existing(Window::Page3), QString::fromStdString(report.title),
                QString::fromStdString(report.text));
}

void Program::leave() {
    // Salir lives on page 3: its own window goes here too, and is deleted only after this returns.
    windows_.destroy(Window::Page1);
    windows_.destroy(Window::Page2);
    windows_.destroy(Window::Page3);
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
