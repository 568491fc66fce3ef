// Program-wide settings: identity, fonts, and the rule that the window registry decides the end.
#pragma once

namespace velquira::ui {

// Call once, right after the QApplication exists.
void setUpApplication();

}  // namespace velquira::ui
