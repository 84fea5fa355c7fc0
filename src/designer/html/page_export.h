// One run of the navigation page: for every visible button, freeze it, draw its base name,
// write the pictures of the states the page uses, unfreeze it and add its anchor line. The
// pictures, names and buttons come through hooks, so the order of the steps, the failure count
// and the page are the same for the HTML window and the preview, and testable without pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "designer/html/html_page.h"

namespace zx::designer::html {

struct PageJob {
    int buttonCount = 0;
    std::filesystem::path diskFolder;  // where the pictures go; if missing, every save fails
    std::string pageFolder;            // what the page's addresses start with
    std::string formatCode;            // "JPG", "PNG"...; the page uses it in lower case
    StateDigits digits;
};

struct PageHooks {
    // Button i as the page shows it; its base name is filled in by the run.
    std::function<PageButton(int index)> button;
    std::function<void(int index, bool frozen)> freeze;
    // Writes one state picture; returns how many saves failed.
    std::function<int(int index, int state, std::string_view format, const std::string& folder,
                      const std::string& baseName)>
        exportState;
    // A base name not used in this run and not on disk.
    std::function<std::string(const std::filesystem::path& folder, std::set<std::string>& used)>
        drawName;
    // Before each button (the preview's progress and its one yield); may be empty.
    std::function<void(int index, int count)> beforeButton;
};

struct PageRun {
    std::string text;
    int failures = 0;           // pictures that could not be saved
    std::string refusal;        // set when nothing was done, with the reason to show
    std::string missingFolder;  // the export folder, when it does not exist: nothing was saved
    std::string lastBaseName;
};

PageRun RunPageExport(const PageJob& job, const PageHooks& hooks);

// The message a run shows once at its end, or "" when everything was written.
std::string FailureMessage(int failures, bool pageNotWritten, std::string_view pagePath);
// The one message of a run whose export folder does not exist: none of its files could be
// written (the page too, when it was to be saved), though its code is there to copy.
std::string MissingFolderMessage(std::string_view exportFolder, bool pageToo);

}  // namespace zx::designer::html
