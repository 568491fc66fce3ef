// The stress-signs window: a heading, the fixed list of thirty-one signs and a button that closes
// it.
#pragma once

#include <QWidget>

class QShowEvent;

namespace velquira::ui {

class SignsWindow : public QWidget {
    Q_OBJECT
  public:
    SignsWindow();

  signals:
    void closeRequested();  // Cerrar

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace velquira::ui
