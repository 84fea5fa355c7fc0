// The texture panel on the document: the preview that chooses the texture, the refusal of a file
// the picture loader cannot read, the switch, colour or grey, and what selecting a button shows.
#include <gtest/gtest.h>

#include "common/scratch_folder.h"
#include "designer/panels/texture_placeholder.h"
#include "icon_fixture.h"

namespace zx::designer::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The panel starts with a bitmap of 96 by 65 pixels, compared in himetric units, and with its path
// and folder both under the program folder's Textures folder.
TEST_F(IconPanelTest, ThePreviewStartsWithThePlaceholderAndTheShippedTexture) {
    const auto& shown = panels.imgTexture.Picture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Type(), picture::PICTYPE_BITMAP);
    EXPECT_EQ(shown->Width(), picture::PixelsToHimetric(96));
    EXPECT_EQ(shown->Height(), picture::PixelsToHimetric(65));
    EXPECT_EQ(State().TexturePath, (kernel::ProgramFolder() / "Textures" / "35i740.gif").string());
    EXPECT_EQ(State().TextureFolder, (kernel::ProgramFolder() / "Textures").string());
}

TEST_F(IconPanelTest, AChosenTextureIsShownAndHandedToEveryTarget) {
    // Three buttons and a hidden slot, all selected: the loop over slots.Loaded() at the end also
    // covers the hidden slot, so the texture must reach it too.
    ButtonsWithAHiddenSlot(3);
    SelectAll();
    // With the switch already at 1, the final loop can expect Texture() to be true on every button
    // after the pick.
    panels.chkApplyTexture.Show(1);
    const auto placeholder = panels.imgTexture.Picture();
    const std::string waves = Shipped("Textures", "Waves.gif");
    // The shell answers the next file dialog with this path, so imgTexture_Click opens no real
    // dialog.
    shell.answer(waves);
    const int snapshots = Snapshots();
    document->imgTexture_Click();

    const auto asked = shell.dialogs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Select a Texture Image to Open");
    EXPECT_EQ(asked[0].initialDir, (kernel::ProgramFolder() / "Textures").string());
    EXPECT_EQ(asked[0].owner, kOwner);
    EXPECT_EQ(asked[0].filters, (Pairs{{"Image Files (*.JPG,*.GIF,*.BMP)", "*.jpg;*.gif;*.bmp"},
                                       {"All Files (*.*)", "*.*"}}));
    // The chooser's snapshot, then the one of the switch it runs.
    EXPECT_EQ(Snapshots(), snapshots + 2);
    EXPECT_EQ(State().TexturePath, waves);
    // After a pick, TextureFolder holds the chosen file's whole path, the same string as
    // TexturePath, not just its directory.
    EXPECT_EQ(State().TextureFolder, waves);
    ASSERT_TRUE(panels.imgTexture.Picture());
    // A new picture object replaces the placeholder, though Waves.gif is also 96 pixels wide.
    EXPECT_NE(panels.imgTexture.Picture(), placeholder);
    EXPECT_EQ(panels.imgTexture.Picture()->Width(), picture::PixelsToHimetric(96));
    for (int i = 0; i < slots.Loaded(); ++i) {
        const button::VurUzirur& b = document->WB(i);
        EXPECT_EQ(b.TexturePath(), waves) << i;
        EXPECT_TRUE(b.Texture()) << i;
        EXPECT_TRUE(b.TextureImage()) << i;
    }
    // A readable file asks for no message box.
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(IconPanelTest, AFileThePictureLoaderCannotReadIsRefusedAndNothingChanges) {
    zx::test::ScratchFolder scratch("texture");
    scratch.put("notes.txt", "not a picture");
    // cut.gif holds only a few bytes, so a .gif name alone must not let a file through.
    scratch.put("cut.gif", "GIF89a\x10\x00");
    // A texture is in place first, so that the refusal has something to keep.
    const std::string marble = Shipped("Textures", "Marble.jpg");
    shell.answer(marble);
    document->imgTexture_Click();
    const auto picture = panels.imgTexture.Picture();
    const std::string folder = State().TextureFolder;
    const std::vector<std::string> before = AllSettings();
    ASSERT_EQ(document->WB(0).TexturePath(), marble);

    // Four refusals: a shipped PNG, a text file, a cut-short GIF and a path that does not exist.
    // Each must leave the path, folder, preview and every setting as the Marble pick left them.
    for (const std::string& refused : {Shipped("Icons", "Home.png"), scratch.path("notes.txt"),
                                       scratch.path("cut.gif"), scratch.path("missing.jpg")}) {
        // Counting before each pick checks for exactly one box per refusal, with the refused path
        // in its text.
        const std::size_t asked = boxes.requests().size();
        shell.answer(refused);
        document->imgTexture_Click();
        ASSERT_EQ(boxes.requests().size(), asked + 1) << refused;
        const kernel::MessageBoxRequest message = boxes.requests().back();
        EXPECT_NE(message.text.find(refused), std::string::npos) << message.text;
        EXPECT_EQ(message.type, kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
        EXPECT_EQ(message.owner, kOwner);
        EXPECT_EQ(State().TexturePath, marble) << refused;
        EXPECT_EQ(State().TextureFolder, folder) << refused;
        EXPECT_EQ(panels.imgTexture.Picture(), picture) << refused;
        EXPECT_EQ(AllSettings(), before) << refused;
    }
}

TEST_F(IconPanelTest, TheSwitchAndTheColourBoxReachEveryTarget) {
    ButtonsWithAHiddenSlot(3);
    SelectAll();
    const int snapshots = Snapshots();
    // Four user clicks (apply on, colour on, colour off, apply off) each add one snapshot, hence
    // snapshots + 4 below.
    panels.chkApplyTexture.UserClick();
    panels.chkTextureColor.UserClick();
    for (int i = 0; i < slots.Loaded(); ++i) {
        EXPECT_TRUE(document->WB(i).Texture()) << i;
        EXPECT_EQ(document->WB(i).TexturePath(), State().TexturePath) << i;
        // With the colour box ticked, TextureType is 0; after unticking it and the switch, every
        // button reads 3.
        EXPECT_EQ(document->WB(i).TextureType(), 0) << i;
    }
    panels.chkTextureColor.UserClick();
    panels.chkApplyTexture.UserClick();
    for (int i = 0; i < slots.Loaded(); ++i) {
        EXPECT_FALSE(document->WB(i).Texture()) << i;
        EXPECT_EQ(document->WB(i).TextureType(), 3) << i;
    }
    EXPECT_EQ(Snapshots(), snapshots + 4);
    // 300 is clamped to 255 both in the box and on WB(2), and the alpha edit adds no snapshot,
    // since the count stays at snapshots + 4.
    panels.txtTextureAlpha.SetText("300");
    EXPECT_EQ(panels.txtTextureAlpha.Text(), "255");
    EXPECT_EQ(document->WB(2).TextureAlpha(), 255);
    EXPECT_EQ(Snapshots(), snapshots + 4);
}

TEST_F(IconPanelTest, SelectingAButtonShowsItsTextureOnlyWhenItsPictureLoads) {
    AddButtons(3);
    const std::string wood = Shipped("Textures", "Wood.jpg");
    document->WB(1).SetTexturePath(wood);
    document->WB(1).SetTextureType(1);  // only a project file makes it
    document->WB(1).SetTexture(true);
    // WB(2)'s path names a file that does not exist, and its Texture flag is never set.
    document->WB(2).SetTexturePath("/nowhere/gone.gif");
    State().ProjectSaved = true;
    const int snapshots = Snapshots();
    const auto placeholder = panels.imgTexture.Picture();

    // Selecting WB(1) loads Wood.jpg into the preview and sets the switch to 1 and the colour box
    // to 0, leaving the button's type 1 as it was.
    document->WB_Click(1);
    EXPECT_EQ(State().TexturePath, wood);
    EXPECT_NE(panels.imgTexture.Picture(), placeholder);
    EXPECT_EQ(panels.chkApplyTexture.Value(), 1);
    EXPECT_EQ(panels.chkTextureColor.Value(), 0);
    EXPECT_EQ(document->WB(1).TextureType(), 1);
    const auto woodPicture = panels.imgTexture.Picture();

    // WB(2)'s picture cannot load, so the panel keeps Wood's path and picture. Neither selection
    // takes a snapshot or clears ProjectSaved.
    document->WB_Click(2);
    EXPECT_EQ(State().TexturePath, wood);
    EXPECT_EQ(panels.imgTexture.Picture(), woodPicture);
    EXPECT_EQ(Snapshots(), snapshots);
    EXPECT_TRUE(State().ProjectSaved);

    // Clicking the colour box on the type-1 button sets one of the panel's two types.
    document->WB_Click(1);
    panels.chkTextureColor.UserClick();
    // The type-1 button now reads 0, the colour box's ticked type.
    EXPECT_EQ(document->WB(1).TextureType(), 0);
}

}  // namespace
}  // namespace zx::designer::test
