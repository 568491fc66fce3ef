// The main window: the banner, the web address and the menu bar that leads to everything else.
#pragma once

#include <QMainWindow>
#include <QString>

namespace velquira::ui {

class Program;

// The publisher's site, shown under the banner and in the About box.
inline constexpr const char* webAddress = "www.velquira.example";

QString aboutTitle();
QString aboutText();

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Program& program);

  private:
    void buildMenu(Program& program);
    void enterMenuBarOnF10();
    void buildClientArea();
};

}  // namespace velquira::ui
