// The program's flow between its windows.
#include "ui/program.hpp"

#include "core/report.hpp"
#include "ui/form1.hpp"
#include "ui/form5.hpp"
#include "ui/messagebox.hpp"
#include "ui/page.hpp"

namespace velquira::ui {

Program::Program(AnswerStore& store, QObject* parent)
    : QObject(parent), store_(store), windows_([this](FormKind kind) { return create(kind); }) {
    connect(&windows_, &WindowRegistry::allDestroyed, this, &Program::ended);
    connect(&windows_, &WindowRegistry::destroyedByCloseBox, this, &Program::pageClosed);
}

Program::~Program() = default;

FormKind Program::pageForm(int page) {
    return page == 1 ? FormKind::Form2 : page == 2 ? FormKind::Form3 : FormKind::Form4;
}

QWidget* Program::create(FormKind kind) {
    switch (kind) {
        case FormKind::Form1:
            return new Form1(*this);
        case FormKind::Form2:
            return new QuestionnairePage(*this, 1);
        case FormKind::Form3:
            return new QuestionnairePage(*this, 2);
        case FormKind::Form4:
            return new QuestionnairePage(*this, 3);
        case FormKind::Form5:
            return new Form5(*this);
    }
    return nullptr;
}

void Program::start() {
    windows_.show(FormKind::Form1);
}

void Program::startTest() {
    windows_.show(FormKind::Form2);
    windows_.hide(FormKind::Form1);
}

void Program::showSigns() {
    windows_.show(FormKind::Form5);
}

void Program::showAbout() {
    showMessage(windows_.existing(FormKind::Form1), aboutTitle(), aboutText());
}

void Program::closeMain() {
    windows_.destroy(FormKind::Form1);
}

void Program::goToPage(int page) {
    if (page == 2 || page == 3) {
        windows_.show(pageForm(page));
    }
}

void Program::showResult() {
    const Report report = reportFor(bandOf(store_.total()));
    showMessage(windows_.existing(FormKind::Form4), QString::fromStdString(report.title),
                QString::fromStdString(report.text));
}

void Program::leaveTest() {
    // Salir lives on page 3: its own window goes here too, and is deleted only after this returns.
    windows_.destroy(FormKind::Form2);
    windows_.destroy(FormKind::Form3);
    windows_.destroy(FormKind::Form4);
    windows_.destroy(FormKind::Form5);
    windows_.show(FormKind::Form1);
}

void Program::record(int item, int index) {
    store_.record(item, index);
}

void Program::pageClosed(FormKind kind) {
    // With the main window hidden and no page left, nothing on screen could go on or quit.
    const bool isPage =
        kind == FormKind::Form2 || kind == FormKind::Form3 || kind == FormKind::Form4;
    if (isPage && !windows_.exists(FormKind::Form2) && !windows_.exists(FormKind::Form3) &&
        !windows_.exists(FormKind::Form4) && windows_.exists(FormKind::Form1) &&
        !windows_.isVisible(FormKind::Form1)) {
        windows_.show(FormKind::Form1);
    }
}

}  // namespace velquira::ui
