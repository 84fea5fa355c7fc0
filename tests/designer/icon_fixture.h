// The document with the icon panel's preview on the headless host, the dialogs and message
// boxes answered by script, and the pictures shipped with the program as the files to choose.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "designer_fixture.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/message_box.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer::test {

class IconPanelTest : public DesignerTest {
  protected:
    static constexpr kernel::HWND kOwner = 4242;

    IconPanelTest() {
        cmdIcon = &host.Add<button::VurUzirur>("cmdIcon");
        host.Place(*cmdIcon, 500, 80, 91, 79);
        Document::IconTextureControls c;
        c.cmdIcon = cmdIcon;
        c.owner = kOwner;
        document->AttachIconTextureControls(c);
        StartUp();
    }

    static std::string Shipped(const char* folder, const char* name) {
        return (zx::test::sourceDir() / "data" / folder / name).string();
    }
    // Snapshots taken since start-up.
    int Snapshots() const { return document->Ring().Top() - 1; }
    // Every loaded slot's settings, hidden ones included.
    std::vector<std::string> AllSettings() {
        std::vector<std::string> all;
        for (int i = 0; i < slots.Loaded(); ++i)
            all.push_back(document->WB(i).SaveButtonSettings());
        return all;
    }
    // `count` buttons, the last one then removed, so that one loaded slot is hidden.
    void ButtonsWithAHiddenSlot(int count) {
        AddButtons(count);
        document->cmdRemove_Click();
        State().ProjectSaved = true;
    }
    void SelectAll() { document->picBack_Click(); }

    button::VurUzirur* cmdIcon = nullptr;
    shell::ScriptedShell shell;
    kernel::ScriptedMessageBoxes boxes;
};

}  // namespace zx::designer::test
