#include "designer/window/form1.h"

namespace zx::designer {

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setWindowTitle("Untitled.zxp");
    resize(790, 585);
}

Form1::~Form1() = default;

}  // namespace zx::designer
