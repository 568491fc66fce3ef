// The window listing possible signs of stress.
#pragma once

#include <QWidget>

namespace velquira::ui {

class Program;

class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(Program& program);
};

}  // namespace velquira::ui
