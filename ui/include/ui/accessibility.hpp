// What assistive technology is told about the program's windows.
#pragma once

namespace velquira::ui {

// Makes every top-level window built on a plain widget reach a screen reader as a window, with
// its title (or its accessible name) read when it becomes active, rather than as a nameless
// filler; and every row of options as a group named by its question alone.
void describeWindowsAndRows();

}  // namespace velquira::ui
