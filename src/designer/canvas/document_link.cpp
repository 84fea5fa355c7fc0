// The link panel: the address, hint and target the HTML page gives the selected button. They
// belong to one button each, so under "All" they change nothing; the address and hint follow
// every keystroke without a snapshot (the user's edits still leave the project unsaved), the
// target list snapshots once per gesture.
#include "designer/canvas/document.h"

namespace zx::designer {

void Document::txtLink_Change() {
    if (button::VurUzirur* b = selectedButton()) b->SetWebLink(panels_.txtLink.Text());
}

void Document::txtHint_Change() {
    if (button::VurUzirur* b = selectedButton()) b->SetWebHint(panels_.txtHint.Text());
}

void Document::cboTarget_Click() {
    targetGesture_.Change();
    if (button::VurUzirur* b = selectedButton()) b->SetWebTarget(panels_.cboTarget.Text());
}

}  // namespace zx::designer
