// The stress-signs window: a heading, the fixed list of thirty-one signs and a button that closes
// it.
#pragma once

#include <QWidget>

class QShowEvent;

namespace velquira::ui {

class Program;

class Form5 : public QWidget {
    Q_OBJECT
  public:
    explicit Form5(Program& program);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace velquira::ui
