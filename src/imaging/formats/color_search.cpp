/*
 * Keeps a sorted list of colour values free of duplicates. FindColorIndex binary-searches the
 * first `count` entries using 1-based positions and returns where the value is or would go;
 * InsertDistinctColor shifts the later entries up one slot to place a new value there.
 */
#include "imaging/formats/color_search.h"

#include <algorithm>

namespace zx::imaging {

int FindColorIndex(std::span<const std::int32_t> list, std::int32_t value, int count,
                   bool& notFound) {
    const int usable = static_cast<int>(std::min<std::size_t>(list.size(), 0x7FFFFFFF));
    count = std::clamp(count, 0, usable);
    notFound = true;
    if (count == 0) return 1;
    int low = 1;
    int high = count;
    int middle = 1;
    while (low <= high) {
        middle = low + (high - low) / 2;
        const std::int32_t entry = list[middle - 1];
        if (entry == value) {
            notFound = false;
            return middle;
        }
        if (entry > value) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    // When the value is absent, the last probe decides the insertion place: for 25 in {10, 20,
    // 30}, the search ends probing 30, so the result is 3.
    return value > list[middle - 1] ? middle + 1 : middle;
}

bool InsertDistinctColor(std::span<std::int32_t> list, std::int32_t value, int& count) {
    bool notFound = false;
    const int place = FindColorIndex(list, value, count, notFound);
    // A value already present counts as success and leaves the list and `count` unchanged.
    if (!notFound) return true;
    if (std::size_t(count) >= list.size()) return false;
    std::copy_backward(list.begin() + (place - 1), list.begin() + count, list.begin() + count + 1);
    list[std::size_t(place - 1)] = value;
    ++count;
    return true;
}

}  // namespace zx::imaging
