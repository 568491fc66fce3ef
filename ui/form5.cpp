// Placeholder until the signs window is laid out.
#include "ui/form5.hpp"

#include "ui/program.hpp"

namespace velquira::ui {

Form5::Form5(Program& program) { (void)program; }

}  // namespace velquira::ui
