/*
 * Picks export base names that clash neither with this run nor with the folder. NamesOnDisk lists
 * the folder once and collects the part of each file name before its first "_", in lower case.
 * DrawExportBaseName then draws "wb" plus RandomName(5) until the candidate is in neither set, and
 * records it in the caller's set.
 */
#include "designer/export/export_names.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "drawing/color_helpers.h"

namespace zx::designer {

namespace {

// Converts through unsigned char, so bytes above 127 reach std::tolower without a negative value.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The base names the folder's files already use: what comes before the first "_", lower case.
std::set<std::string> NamesOnDisk(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return names;
    // A listing error ends the scan and keeps the names found so far. Files without "_" add
    // nothing, so "logo.png" is skipped while "WbAbc_0.png" gives "wbabc".
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        const std::string name = it->path().filename().string();
        const std::size_t underscore = name.find('_');
        if (underscore != std::string::npos) names.insert(Lower(name.substr(0, underscore)));
    }
    return names;
}

}  // namespace

std::string DrawExportBaseName(const std::filesystem::path& folder,
                               std::set<std::string>& usedThisRun) {
    const std::set<std::string> onDisk = NamesOnDisk(folder);
    std::string name;
    do {
        name = "wb" + drawing::RandomName(5);
    } while (usedThisRun.count(name) != 0 || onDisk.count(name) != 0);
    usedThisRun.insert(name);
    return name;
}

}  // namespace zx::designer
