#include "designer/export/input_block.h"

namespace zx::designer {

ProgramInputBlock::ProgramInputBlock(InputGate& gate) : gate_(gate) {
    if (gate_.depth_++ == 0) {
        ++gate_.timesBlocked_;
        gate_.BlockInput();
    }
}

ProgramInputBlock::~ProgramInputBlock() {
    if (--gate_.depth_ == 0) gate_.UnblockInput();
}

}  // namespace zx::designer
