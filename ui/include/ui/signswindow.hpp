// The stress-signs window: a heading, the fixed list of thirty-one signs and a button that closes
// it.
#pragma once

#include <QWidget>

class QShowEvent;

namespace velquira::ui {

class Program;

class SignsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SignsWindow(Program& program);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace velquira::ui
