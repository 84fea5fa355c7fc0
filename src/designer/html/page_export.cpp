/*
 * Drives one page run through caller hooks and composes its closing messages. RunPageExport
 * handles buttons in index order, freezing each one around its picture writes. It sums the
 * failures exportState reports and builds the page from the collected buttons. FailureMessage and
 * MissingFolderMessage turn the results into text.
 */
#include "designer/html/page_export.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace zx::designer::html {

PageRun RunPageExport(const PageJob& job, const PageHooks& hooks) {
    PageRun run;
    // The page gets the format in lower case, while exportState receives job.formatCode unchanged.
    std::string type = job.formatCode;
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string folder = job.diskFolder.string();
    std::set<std::string> used;
    std::vector<PageButton> buttons;
    for (int i = 0; i < job.buttonCount; ++i) {
        // Only beforeButton is checked for emptiness; button, freeze, exportState and drawName are
        // called unchecked.
        if (hooks.beforeButton) hooks.beforeButton(i, job.buttonCount);
        PageButton b = hooks.button(i);
        hooks.freeze(i, true);
        b.baseName = hooks.drawName(job.diskFolder, used);
        used.insert(b.baseName);
        // Indexes 0, 1 and 2 are normal, over and down, the state numbers passed to exportState.
        const bool states[3] = {job.digits.writeNormal, job.digits.writeOver,
                                job.digits.writeDown};
        for (int state = 0; state < 3; ++state)
            if (states[state])
                run.failures += hooks.exportState(i, state, job.formatCode, folder, b.baseName);
        hooks.freeze(i, false);
        // With zero buttons, lastBaseName stays empty and the page holds only its head and tail.
        run.lastBaseName = b.baseName;
        buttons.push_back(std::move(b));
    }
    run.text = BuildPage(buttons, job.pageFolder, type, job.digits);
    return run;
}

std::string FailureMessage(int failures, bool pageNotWritten, std::string_view pagePath) {
    std::string text;
    if (failures > 0) {
        text = std::to_string(failures) +
               (failures == 1 ? " button picture could not be saved."
                              : " button pictures could not be saved.");
    }
    if (pageNotWritten) {
        if (!text.empty()) text += "\r\n";
        text += "The page could not be written to ";
        text += pagePath;
        text += '.';
    }
    return text;
}

std::string MissingFolderMessage(std::string_view exportFolder, bool pageToo) {
    return "The export folder \"" + std::string(exportFolder) + "\" does not exist, so the " +
           (pageToo ? "button pictures and the page" : "button pictures") +
           " could not be saved.\r\nThe code of the page is shown all the same; choose an "
           "existing export folder to save them.";
}

}  // namespace zx::designer::html
