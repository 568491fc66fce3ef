// A questionnaire page: one row of seven options per item, between its two statements.
#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace velquira {
class AnswerStore;
}

namespace velquira::ui {

// Page 1, 2 or 3 (the windows Form2, Form3, Form4), built from its layout table. A new page shows
// the answers the store already holds; it only reads them. What the user does on it is signalled.
class QuestionnairePage : public QWidget {
    Q_OBJECT
  public:
    QuestionnairePage(const AnswerStore& answers, int page);

  signals:
    void answered(int item, int index);  // an option selected: index 0..6 in the row of item
    void nextPageRequested();            // " Ir a página 2", "Ir a página 3"
    void resultRequested();              // "Resultados"
    void leaveRequested();               // "Salir"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildRows(const AnswerStore& answers);
    void buildButtons();
    void fitStatements();
    void setUpFocus();

    int page_;                         // 1..3
    QList<QButtonGroup*> rows_;        // top to bottom
    QList<QAbstractButton*> buttons_;  // in Tab order
};

}  // namespace velquira::ui
