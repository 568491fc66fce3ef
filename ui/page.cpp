// Placeholder page until the questionnaire pages are laid out.
#include "ui/page.hpp"

#include "ui/program.hpp"

namespace velquira::ui {

QuestionnairePage::QuestionnairePage(Program& program, int page) : page_(page) {
    (void)program;
    setWindowTitle(QStringLiteral("Pag.%1").arg(page));
}

}  // namespace velquira::ui
