#include "designer/state/main_window_state.h"

#include <charconv>

namespace zx::designer {

Selection Selection::FromText(std::string_view text) {
    if (text == "All") return All();
    // The leading number, as the program reads a number from text; none reads as 0.
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc()) value = 0;
    return Index(value);
}

std::string Selection::ToText() const {
    return all_ ? std::string("All") : std::to_string(index_);
}

}  // namespace zx::designer
