// The program's flow: what each menu command and page button does to the windows and the answers.
#pragma once

#include <QObject>

#include "core/answers.hpp"
#include "ui/windows.hpp"

namespace velquira::ui {

class Program : public QObject {
    Q_OBJECT
  public:
    // The program runs on Module1(); a test may hand in a store of its own.
    explicit Program(AnswerStore& store = Module1(), QObject* parent = nullptr);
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
    void goToPage(int page);  // shows page 2 or 3, leaving the earlier page as it is
    void showResult();        // the band of the total in a modal box; changes nothing
    void leaveTest();         // destroys the pages and the signs window, shows the main window

    // An option selected on a page.
    void record(int item, int index);

    static FormKind pageForm(int page);  // page 1..3 -> Form2..Form4

  signals:
    // No window remains: the program is over.
    void ended();

  private:
    QWidget* create(FormKind kind);
    void pageClosed(FormKind kind);

    AnswerStore& store_;
    WindowRegistry windows_;
};

}  // namespace velquira::ui
