// The main window: borderless, its own chrome, the canvas of web buttons and the property
// panels.
#pragma once

#include <QWidget>

namespace zx::designer {

class Form1 : public QWidget {
    Q_OBJECT

  public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;
};

}  // namespace zx::designer
