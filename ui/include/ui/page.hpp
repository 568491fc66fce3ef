// A questionnaire page: one row of seven options per item, between its two statements.
#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace velquira::ui {

class Program;

// Page 1, 2 or 3 (the windows Form2, Form3, Form4), built from its layout table. Every selection is
// recorded in the program's answer store; a new page shows the answers the store already holds.
class QuestionnairePage : public QWidget {
    Q_OBJECT
  public:
    QuestionnairePage(Program& program, int page);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildRows(Program& program);
    void buildButtons(Program& program);
    void fitStatements();
    void setUpFocus();

    int page_;                         // 1..3
    QList<QButtonGroup*> rows_;        // top to bottom
    QList<QAbstractButton*> buttons_;  // in Tab order
};

}  // namespace velquira::ui
