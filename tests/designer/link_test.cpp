// The link panel on the document: address and hint follow every keystroke of the selected
// button without a snapshot, the target list snapshots once per gesture, and "All" changes no
// button.
#include <gtest/gtest.h>

#include "icon_fixture.h"

namespace zx::designer::test {
namespace {

TEST_F(IconPanelTest, LinkAndHintReachTheSelectedButtonWithEveryLetterAndNoSnapshot) {
    AddButtons(2);
    document->WB_Click(1);
    State().ProjectSaved = true;
    const int snapshots = Snapshots();
    panels.txtLink.SelectAll();
    std::string typed;
    for (char letter : std::string("a.htm")) {
        panels.txtLink.Type(letter);
        typed += letter;
        EXPECT_EQ(document->WB(1).WebLink(), typed);
    }
    panels.txtHint.SetText("Our products");
    EXPECT_EQ(document->WB(1).WebHint(), "Our products");
    EXPECT_EQ(document->WB(0).WebLink(), "#");
    EXPECT_EQ(document->WB(0).WebHint(), "");
    EXPECT_EQ(Snapshots(), snapshots);
}

TEST_F(IconPanelTest, TheTargetListSnapshotsOncePerGesture) {
    ComboBox& target = panels.cboTarget;
    const int snapshots = Snapshots();
    for (const char* typed : {"_", "_b", "_bl"})
        target.SetText(typed);
    EXPECT_EQ(document->WB(0).WebTarget(), "_bl");
    EXPECT_EQ(Snapshots(), snapshots + 1);
    target.Pick(1);
    EXPECT_EQ(document->WB(0).WebTarget(), "_top");
    EXPECT_EQ(Snapshots(), snapshots + 1);
    document->cboTarget_LostFocus();
    target.Pick(0);
    EXPECT_EQ(document->WB(0).WebTarget(), "_blank");
    EXPECT_EQ(Snapshots(), snapshots + 2);
    // Undo brings back the target before the second gesture.
    document->cmdUndo_Click();
    EXPECT_EQ(document->WB(0).WebTarget(), "_top");
}

TEST_F(IconPanelTest, UnderAllTheLinkFieldsChangeNoButtonButAPickedTargetSnapshots) {
    ButtonsWithAHiddenSlot(3);
    SelectAll();
    const std::vector<std::string> before = AllSettings();
    const int snapshots = Snapshots();
    panels.txtLink.SetText("all.html");
    panels.txtHint.SetText("hint");
    EXPECT_EQ(Snapshots(), snapshots);
    panels.cboTarget.Pick(2);
    EXPECT_EQ(Snapshots(), snapshots + 1);
    EXPECT_EQ(AllSettings(), before);
}

TEST_F(IconPanelTest, SelectingAButtonShowsItsLinkFieldsWithoutWritingBack) {
    AddButtons(2);
    document->WB(0).SetWebLink("index.html");
    document->WB(0).SetWebHint("Start");
    document->WB(0).SetWebTarget("_self");
    State().ProjectSaved = true;
    const int snapshots = Snapshots();
    document->WB_Click(0);
    EXPECT_EQ(panels.txtLink.Text(), "index.html");
    EXPECT_EQ(panels.txtHint.Text(), "Start");
    EXPECT_EQ(panels.cboTarget.Text(), "_self");
    // The other button's values are not written into it on the way.
    EXPECT_EQ(document->WB(1).WebLink(), "#");
    EXPECT_EQ(document->WB(1).WebTarget(), "");
    EXPECT_EQ(Snapshots(), snapshots);
    EXPECT_TRUE(State().ProjectSaved);
}

}  // namespace
}  // namespace zx::designer::test
