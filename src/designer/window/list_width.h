// A drop-down list whose entries are longer than its box is (the font list: "DejaVu Sans
// Condensed" beside "DejaVu Serif Condensed") opens as wide as its widest entry, so that no
// entry is cut and the two read apart; the box keeps its size and place.
#pragma once

class QComboBox;

namespace zx::designer {

// Widens `box`'s open list to its widest entry, with the item painter's margins, the list's frame
// and, when the list scrolls, its scroll bar; never narrower than the box. Follows the entries
// as they change.
void WidenListToEntries(QComboBox* box);

}  // namespace zx::designer
