// The main window: the banner, the web address and the menu bar that leads to everything else.
#pragma once

#include <QMainWindow>
#include <QString>

namespace velquira::ui {

// The publisher's site, shown under the banner and in the About box.
inline constexpr const char* webAddress = "www.velquira.example";

QString aboutTitle();
QString aboutText();

// The menu's commands are signalled; the window does nothing with them itself.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow();

  signals:
    void testRequested();   // Realizar Test
    void signsRequested();  // El stress > Posibles señales de stress
    void aboutRequested();  // Acerca de...
    void closeRequested();  // Cerrar

  private:
    void buildMenu();
    void enterMenuBarOnF10();
    void buildClientArea();
};

}  // namespace velquira::ui
