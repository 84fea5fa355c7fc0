#include "designer/themes/designed_button.h"

namespace zx::designer {

// The web button's 82 values in the order its settings string keeps them; height (600) and
// width (1500) in twips.
const std::string_view kDesignedButton =
    "False$$100$$16777215$$0$$0$$False$$5$$True$$False$$7086848$$16758898$$1$$1$$1$$"
    "12152874$$9455367$$14258250$$11034399$$14258250$$11034399$$15837282$$12613431$$50$$"
    "0$$False$$False$$30$$1$$12$$12$$12$$0$$Home$$0$$True$$16777215$$False$$5113088$$"
    "False$$False$$0$$True$$True$$75$$False$$600$$16711935$$8$$False$$8$$False$$4210752$$"
    "4$$0$$False$$0$$$$$$0$$0$$0$$0$$False$$60$$3$$False$$0$$0$$0$$False$$False$$1500$$"
    "Arial$$9$$False$$False$$$$0$$$$#$$$$";

}  // namespace zx::designer
