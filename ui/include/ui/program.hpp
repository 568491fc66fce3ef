// The program's flow: what each menu command and page button does to the windows and the answers.
//
// How a click travels: a window signals what the user did in it (the main window its menu's
// commands, a page an answer and its buttons, the signs window its Cerrar), and the Program
// connects those signals to the methods below as it creates the window. It asks the core (core/)
// for what to do with the answers: AnswerStore::record(), total(), bandOf(), reportFor(). It
// changes the windows only through the WindowRegistry, and shows a result through showMessage().
// No window knows the Program, a page reads the answers through a const store, the core never
// calls back, and windows never talk to each other.
#pragma once

#include <QObject>

#include "core/answers.hpp"
#include "ui/windows.hpp"

namespace velquira::ui {

class Program : public QObject {
    Q_OBJECT
  public:
    // The answers live in the store handed in, which outlives the Program: main()'s, kept from
    // the start to the exit and never cleared, or a test's own.
    explicit Program(AnswerStore& store, QObject* parent = nullptr);
    ~Program() override;

    AnswerStore& store() { return store_; }
    WindowRegistry& windows() { return windows_; }

    // Shows the main window; the program has begun.
    void start();

    // Menu commands of the main window.
    void startTest();  // hides the main window and opens page 1
    void showSigns();  // opens the stress-signs window beside the others
    void showAbout();  // the About box, modal
    void closeMain();  // destroys the main window

    // Page buttons.
    void nextPage(int page);  // opens the page after page 1 or 2, leaving page as it is
    void showResult();        // the band of the total in a modal box; changes nothing
    void leave();             // destroys the pages and the signs window, shows the main window

    // The stress-signs window's Cerrar.
    void closeSigns();

    // An option selected on a page: index 0..6 in the row of item 1..20.
    void record(int item, int index);

  signals:
    // No window remains: the program is over.
    void ended();

  private:
    QWidget* create(Window window);
    void closedByCloseBox(Window window);

    AnswerStore& store_;
    WindowRegistry windows_;
};

}  // namespace velquira::ui
