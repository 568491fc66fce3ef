// Program-wide settings: identity, fonts, and the rule that the window registry decides the end.
#pragma once

namespace velquira::ui {

// Call once, before the QApplication exists, with the program's arguments: chooses the windowing
// platform where the user has not.
void setUpPlatform(int argc, const char* const argv[]);

// Call once, right after the QApplication exists.
void setUpApplication();

}  // namespace velquira::ui
