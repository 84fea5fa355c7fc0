// The icon panel on the document: the preview that holds a chosen icon, the icon switch that
// hands it on, and the values that reach every slot under "All".
#include <gtest/gtest.h>

#include "icon_fixture.h"

namespace zx::designer::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(IconPanelTest, ThePreviewStartsWithTheHomeIconAndActivationResetsTheDialogFolders) {
    EXPECT_EQ(cmdIcon->ButtonIconPath(), (kernel::ProgramFolder() / "Icons" / "Home.png").string());
    EXPECT_TRUE(cmdIcon->ButtonIconShow());
    EXPECT_EQ(cmdIcon->ButtonIconPos(), 4);
    EXPECT_EQ(cmdIcon->ButtonIconSize(), 30);
    EXPECT_EQ(cmdIcon->Caption(), "");
    EXPECT_EQ(State().IconFolder, (kernel::ProgramFolder() / "Icons").string());

    // A dialog moves the start folder to the chosen file; the next activation puts it back.
    shell.answer(Shipped("Icons", "Cart.png"));
    document->cmdIcon_Click();
    shell.answer(Shipped("Textures", "Wood.jpg"));
    document->imgTexture_Click();
    EXPECT_EQ(State().IconFolder, Shipped("Icons", "Cart.png"));
    document->ActivateIconTexture();
    EXPECT_EQ(State().IconFolder, (kernel::ProgramFolder() / "Icons").string());
    EXPECT_EQ(State().TextureFolder, (kernel::ProgramFolder() / "Textures").string());
    EXPECT_EQ(cmdIcon->ButtonIconPath(), Shipped("Icons", "Cart.png"));
    EXPECT_EQ(State().TexturePath, Shipped("Textures", "Wood.jpg"));
}

TEST_F(IconPanelTest, UnderAllAChosenIconWaitsInThePreviewAndApplyIconOnlySnapshots) {
    ButtonsWithAHiddenSlot(4);
    SelectAll();
    const std::vector<std::string> before = AllSettings();
    const std::string star = Shipped("Icons", "Star.png");
    shell.answer(star);
    int snapshots = Snapshots();
    document->cmdIcon_Click();
    EXPECT_EQ(Snapshots(), snapshots + 1);
    EXPECT_EQ(cmdIcon->ButtonIconPath(), star);
    EXPECT_EQ(State().IconFolder, star);  // the dialog starts at the last file next time
    EXPECT_EQ(AllSettings(), before);

    snapshots = Snapshots();
    panels.chkApplyIcon.UserClick();
    EXPECT_EQ(Snapshots(), snapshots + 1);
    EXPECT_EQ(AllSettings(), before);
    EXPECT_FALSE(State().ProjectSaved);
}

TEST_F(IconPanelTest, PositionShadowEffectAndSizeReachEveryLoadedSlotUnderAll) {
    ButtonsWithAHiddenSlot(4);
    ASSERT_FALSE(document->WB(3).Extender().Visible());
    SelectAll();
    const int snapshots = Snapshots();
    document->cmdIconPos_Click(1);
    panels.chkIconShadow.UserClick();
    panels.cboIconEffect.Pick(7);
    panels.txtIconSize.SetText("44");
    EXPECT_EQ(Snapshots(), snapshots + 3);  // position, shadow, effect; the size box takes none
    for (int i = 0; i < slots.Loaded(); ++i) {
        const button::VurUzirur& b = document->WB(i);
        EXPECT_EQ(b.ButtonIconPos(), 1) << i;
        EXPECT_TRUE(b.ButtonIconShadow()) << i;
        EXPECT_EQ(b.IconEffect(), 7) << i;
        EXPECT_EQ(b.ButtonIconSize(), 44) << i;
    }
    EXPECT_EQ(panels.nsvIconSize.Value(), 44);
}

TEST_F(IconPanelTest, AChosenIconReachesTheSelectedButtonOnlyWhileItsIconIsOn) {
    struct Case {
        const char* name;
        bool iconOn;
        const char* ownPath;
        bool chosenAtOnce;      // the choice reaches the button
        bool chosenAfterApply;  // ticking "Apply Icon" then gives it the chosen icon
    };
    const std::string mail = Shipped("Icons", "Mail.png");
    for (const Case& c :
         {Case{"on", true, "", true, true}, Case{"off, no icon yet", false, "", false, true},
          Case{"off, an icon of its own", false, "/old/own.png", false, false}}) {
        button::VurUzirur& b = document->WB(0);
        b.SetButtonIconShow(c.iconOn);
        b.SetButtonIconPath(c.ownPath);
        document->WB_Click(0);
        ASSERT_EQ(panels.chkApplyIcon.Value(), c.iconOn ? 1 : 0) << c.name;
        shell.answer(mail);
        document->cmdIcon_Click();
        EXPECT_EQ(b.ButtonIconPath() == mail, c.chosenAtOnce) << c.name;
        if (!c.iconOn) {
            EXPECT_EQ(b.ButtonIconPath(), c.ownPath) << c.name;
            panels.chkApplyIcon.UserClick();
            EXPECT_TRUE(b.ButtonIconShow()) << c.name;
        }
        EXPECT_EQ(b.ButtonIconPath() == mail, c.chosenAfterApply) << c.name;
        // Back to a preview without the chosen icon for the next case.
        cmdIcon->SetButtonIconPath("");
    }
}

TEST_F(IconPanelTest, TheDialogAsksWithItsTitleFilterAndFolderAndCancelChangesNothing) {
    document->WB(0).SetButtonIconShow(true);
    const std::string folder = State().IconFolder;
    const std::string preview = cmdIcon->ButtonIconPath();
    const std::vector<std::string> before = AllSettings();
    shell.answer("");
    document->cmdIcon_Click();

    const auto asked = shell.dialogs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, shell::FileDialogKind::Open);
    EXPECT_EQ(asked[0].title, "Select an Icon Image to Open");
    EXPECT_EQ(asked[0].initialDir, folder);
    EXPECT_EQ(asked[0].owner, kOwner);
    EXPECT_EQ(asked[0].filters, (Pairs{{"Image Files (*.JPG,*.GIF,*.BMP,*.PNG,*.ICO,*.CUR)",
                                        "*.jpg;*.gif;*.bmp;*.png;*.ico;*.cur"},
                                       {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(State().IconFolder, folder);
    EXPECT_EQ(cmdIcon->ButtonIconPath(), preview);
    EXPECT_EQ(AllSettings(), before);
}

TEST_F(IconPanelTest, TheEffectIsTheListsLeadingDigitWithOneSnapshotPerGesture) {
    ComboBox& list = panels.cboIconEffect;
    const int snapshots = Snapshots();
    list.Pick(3);
    list.Pick(9);
    EXPECT_EQ(document->WB(0).IconEffect(), 9);
    // Deleting the text (the Delete key edits it; every typed key is dropped) gives effect 0.
    list.SetText("");
    EXPECT_EQ(document->WB(0).IconEffect(), 0);
    list.SetText("7 - MirrorVertical");
    EXPECT_EQ(document->WB(0).IconEffect(), 7);
    list.SetText(" - MirrorVertical");
    EXPECT_EQ(document->WB(0).IconEffect(), 0);
    EXPECT_EQ(Snapshots(), snapshots + 1);

    document->cboIconEffect_LostFocus();
    list.Pick(2);
    EXPECT_EQ(Snapshots(), snapshots + 2);
    // Selecting a button ends the gesture too: its effect shows without a snapshot, and the
    // next change snapshots again.
    document->WB(0).SetIconEffect(5);
    document->WB_Click(0);
    EXPECT_EQ(list.Text(), "5 - Glow");
    EXPECT_EQ(Snapshots(), snapshots + 2);
    list.Pick(6);
    EXPECT_EQ(Snapshots(), snapshots + 3);

    std::int16_t key = 'x';
    Document::cboIconEffect_KeyPress(key);
    EXPECT_EQ(key, 0);
}

TEST_F(IconPanelTest, SelectingAButtonShowsItsIconValuesWithoutRunningAHandler) {
    AddButtons(2);
    button::VurUzirur& b = document->WB(1);
    const std::string user = Shipped("Icons", "User.png");
    b.SetButtonIconPath(user);
    b.SetButtonIconShow(true);
    b.SetButtonIconShadow(true);
    b.SetIconEffect(4);
    b.SetButtonIconSize(64);
    State().ProjectSaved = true;
    const int snapshots = Snapshots();
    const std::string settings = b.SaveButtonSettings();
    document->WB_Click(1);
    EXPECT_EQ(cmdIcon->ButtonIconPath(), user);
    EXPECT_EQ(panels.chkApplyIcon.Value(), 1);
    EXPECT_EQ(panels.chkIconShadow.Value(), 1);
    EXPECT_EQ(panels.cboIconEffect.Text(), "4 - DropShadow");
    EXPECT_EQ(panels.txtIconSize.Text(), "64");
    EXPECT_EQ(panels.nsvIconSize.Value(), 64);
    EXPECT_EQ(Snapshots(), snapshots);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(b.SaveButtonSettings(), settings);
    // A button without an icon path leaves the preview as it was.
    document->WB_Click(0);
    EXPECT_EQ(cmdIcon->ButtonIconPath(), user);
}

}  // namespace
}  // namespace zx::designer::test
