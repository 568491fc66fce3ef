// A questionnaire page: one row of seven options per item, between its two statements.
#pragma once

#include <QWidget>

namespace velquira::ui {

class Program;

class QuestionnairePage : public QWidget {
    Q_OBJECT
public:
    QuestionnairePage(Program& program, int page);

    int page() const { return page_; }

private:
    int page_;
};

}  // namespace velquira::ui
