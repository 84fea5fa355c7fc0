// The theme strip on the headless host: which lines of a theme file become theme buttons and
// where they stand, the slider's travel, which names open a file, and a theme given to the
// selection or to every slot with one snapshot. Also the shipped theme files and the designed
// first button, which must load through the buttons' strict readers whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "button/persistence/line_fields.h"
#include "button/persistence/theme_fields.h"
#include "common/scratch_folder.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/themes/designed_button.h"
#include "designer/themes/theme_strip.h"
#include "designer_fixture.h"
#include "platform/kernel/environment.h"

namespace zx::designer::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Fields(std::string_view line, std::string_view separator) {
    std::vector<std::string> out;
    for (const std::string_view f : button::SplitFields(line, separator))
        out.emplace_back(f);
    return out;
}

std::string Join(const std::vector<std::string>& fields, std::string_view separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? std::string(separator) : std::string()) + fields[i];
    return line;
}

// A valid theme of its own for each k: the built-in theme with the arrow colour k.
std::string Theme(int k) {
    std::vector<std::string> fields = Fields(button::kBuiltInTheme, "##");
    fields[0] = std::to_string(k);
    return Join(fields, "##");
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ThemeStripTest : public DesignerTest {
  protected:
    ThemeStripTest() {
        kernel::SetProgramFolder(home.dir());
        fs::create_directories(home.dir() / "Themes");
        ThemeStripControls c;
        for (int i = 0; i <= kThemeButtons; ++i) {
            button::NimbiClick& theme = host.AddMember<button::NimbiClick>("ncTB", i);
            host.Place(theme, 400, 5, 100, 40);
            theme.Extender().SetVisible(false);
            c.ncTB[std::size_t(i)] = &theme;
            themes[std::size_t(i)] = &theme;
        }
        slider = &host.Add<controls::NimbiScrollerV>("nsvThemes");
        c.nsvThemes = slider;
        c.innerHeight = [this] { return stripHeight; };
        strip = std::make_unique<ThemeStrip>(*document, c);
    }
    ~ThemeStripTest() override { kernel::SetProgramFolder({}); }

    void PutSet(const std::string& file, const std::string& bytes) {
        home.put("Themes/" + file, bytes);
    }
    int Top(int i) { return int(ncTB(i).Extender().Top()); }
    // Lists the sets and loads `name` as a pick from the list would.
    void Load(const std::string& name) {
        strip->ListThemes();
        strip->cboThemes.Show(name);
        strip->LoadThemeFile();
    }
    button::NimbiClick& ncTB(int i) { return *themes[std::size_t(i)]; }
    int Shown() const {
        int shown = 0;
        for (int i = 1; i <= kThemeButtons; ++i)
            shown += themes[std::size_t(i)]->Extender().Visible();
        return shown;
    }

    zx::test::ScratchFolder home{"themes"};
    controls::NimbiScrollerV* slider = nullptr;
    std::array<button::NimbiClick*, kThemeButtons + 1> themes{};
    int stripHeight = 300;
    std::unique_ptr<ThemeStrip> strip;
};

TEST_F(ThemeStripTest, ShowsTheFirstTwentyThemesInFileOrderWithoutGaps) {
    // 25 themes, with empty lines between them and every kind of line end.
    std::string file = "\r\n\r\n";
    const char* ends[] = {"\r\n", "\r", "\n", "\r\n\r\n", "\r\r", "\n\n"};
    for (int k = 1; k <= 25; ++k)
        file += Theme(k) + ends[k % 6];
    PutSet("Standard.zxt", file);
    Load("Standard");

    EXPECT_EQ(State().ThemeCount, 20);
    EXPECT_EQ(Shown(), 20);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(ncTB(k).SaveButtonTheme(), Theme(k)) << k;
        EXPECT_EQ(Top(k), (k - 1) * 45 + 5) << k;
    }
    EXPECT_FALSE(ncTB(0).Extender().Visible());
}

TEST_F(ThemeStripTest, ALineTheStrictReadRefusesTakesNoPlace) {
    std::vector<std::string> bad = Fields(Theme(2), "##");
    bad[20] = "Maybe";  // CustomPic is a Boolean
    std::vector<std::string> tooLarge = Fields(Theme(3), "##");
    tooLarge[4] = "99999999999";  // BorderStyle out of its integer's range
    const std::string shortLine = "7##255##65280";
    const std::string longLine = Theme(5) + "##1##2##extra";
    PutSet("Standard.zxt", Theme(1) + "\r\n" + Join(bad, "##") + "\r\n" + Join(tooLarge, "##") +
                               "\r\n   \r\n" + shortLine + "\r\n" + longLine + "\r\n");
    Load("Standard");

    ASSERT_EQ(State().ThemeCount, 3);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(ncTB(1).SaveButtonTheme(), Theme(1));
    // The short line's missing fields are the template's, not what the button held before.
    std::vector<std::string> expected = Fields(ncTB(0).SaveButtonTheme(), "##");
    expected[0] = "7", expected[1] = "255", expected[2] = "65280";
    EXPECT_EQ(ncTB(2).SaveButtonTheme(), Join(expected, "##"));
    EXPECT_EQ(ncTB(3).SaveButtonTheme(), Theme(5));
    EXPECT_EQ(Top(3), 95);
}

TEST_F(ThemeStripTest, TheSliderTravelsOverTheThemesBeyondTheStrip) {
    struct Case {
        int themes, height, bottom;
    };
    for (const Case& c :
         {Case{5, 300, -5}, Case{20, 300, 605}, Case{7, 320, 0}, Case{0, 300, -5}}) {
        std::string file;
        for (int k = 1; k <= c.themes; ++k)
            file += Theme(k) + "\r\n";
        PutSet("Standard.zxt", file);
        stripHeight = c.height;
        slider->SetValue(40);
        Load("Standard");
        EXPECT_EQ(slider->ValueTop(), -5) << c.themes;
        EXPECT_EQ(slider->ValueBottom(), c.bottom) << c.themes;
        EXPECT_EQ(slider->Value(), 0) << c.themes;
    }

    // At the far end the last of 20 themes ends 5 pixels above the strip's bottom; at the top
    // end the first stands 10 pixels down.
    std::string twenty;
    for (int k = 1; k <= 20; ++k)
        twenty += Theme(k) + "\r\n";
    PutSet("Standard.zxt", twenty);
    stripHeight = 300;
    Load("Standard");
    slider->SetValue(605);
    strip->PositionThemes();
    EXPECT_EQ(Top(20) + 40, 300 - 5);
    slider->SetValue(-5);
    strip->PositionThemes();
    EXPECT_EQ(Top(1), 10);

    // A taller strip (the window maximised) shortens the travel and brings the slider back.
    slider->SetValue(605);
    stripHeight = 500;
    strip->FitSlider();
    EXPECT_EQ(slider->ValueBottom(), 405);
    EXPECT_EQ(slider->Value(), 405);
    EXPECT_EQ(Top(20) + 40, 500 - 5);
}

TEST_F(ThemeStripTest, OnlyTheListedSetsOpen) {
    PutSet("Standard.zxt", Theme(1) + "\r\n" + Theme(2) + "\r\n");
    PutSet("metal.ZXT", Theme(3) + "\r\n");
    PutSet("notes.txt", Theme(4) + "\r\n");
    PutSet("notes", Theme(4) + "\r\n");
    PutSet("Glass.zxt.bak", Theme(4) + "\r\n");
    fs::create_directories(home.dir() / "Themes" / "Folder.zxt");
    home.put("Outside.zxt", Theme(5) + "\r\n");
    strip->ListThemes();
    EXPECT_EQ(strip->cboThemes.List, (std::vector<std::string>{"metal", "Standard"}));

    struct Case {
        const char* text;
        int themes, first;
    };
    for (const Case& c : {Case{"metal", 1, 3}, Case{"Standard", 2, 1}, Case{"notes", 0, 0},
                          Case{"../Outside", 0, 0}, Case{"Folder", 0, 0}, Case{"standard", 0, 0},
                          Case{"", 0, 0}, Case{"Standard", 2, 1}}) {
        // A change of the list's text loads what it names.
        strip->cboThemes.SetText(c.text);
        EXPECT_EQ(State().ThemeCount, c.themes) << c.text;
        EXPECT_EQ(Shown(), c.themes) << c.text;
        if (c.themes) {
            EXPECT_EQ(ncTB(1).SaveButtonTheme(), Theme(c.first)) << c.text;
        }
    }

    // No "Themes" folder: nothing listed, nothing shown.
    fs::remove_all(home.dir() / "Themes");
    Load("Standard");
    EXPECT_TRUE(strip->cboThemes.List.empty());
    EXPECT_EQ(Shown(), 0);
}

TEST_F(ThemeStripTest, AThemeReachesTheSelectionOrEveryLoadedSlotWithOneSnapshot) {
    PutSet("Standard.zxt", Theme(1) + "\r\n" + Theme(2) + "\r\n");
    Load("Standard");
    StartUp();
    AddButtons(4);
    document->cmdRemove_Click();  // slot 3 stays loaded, hidden
    ASSERT_EQ(slots.Loaded(), 4);
    const std::string untouched = document->WB(1).SaveButtonTheme();

    document->WB_Click(2);
    int top = document->Ring().Top();
    State().ProjectSaved = true;
    strip->ncTB_Click(1);
    EXPECT_EQ(document->Ring().Top(), top + 1);
    EXPECT_FALSE(State().ProjectSaved);
    EXPECT_EQ(document->WB(2).SaveButtonTheme(), Theme(1));
    EXPECT_EQ(document->WB(1).SaveButtonTheme(), untouched);

    document->picBack_Click();
    ASSERT_TRUE(State().selection.IsAll());
    top = document->Ring().Top();
    // Through the theme button's own Click, as the user gives it.
    host.MoveTo(ncTB(2), 50, 20);
    host.Click();
    EXPECT_EQ(document->Ring().Top(), top + 1);
    for (int i = 0; i < slots.Loaded(); ++i)
        EXPECT_EQ(document->WB(i).SaveButtonTheme(), Theme(2)) << i;
    EXPECT_FALSE(document->WB(3).Extender().Visible());
    // The size stays as it was; Undo brings the earlier themes back.
    EXPECT_EQ(document->WB(1).Extender().Width(), 100.0f);
    document->cmdUndo_Click();
    EXPECT_EQ(document->WB(2).SaveButtonTheme(), Theme(1));
    EXPECT_EQ(document->WB(1).SaveButtonTheme(), untouched);
}

// ---- what the program ships ---------------------------------------------------------------

fs::path ShippedThemes() {
    return fs::path(ZX_SOURCE_DIR) / "data" / "Themes";
}

TEST(ShippedThemes, EveryLineIsAWholeThemeThatBothButtonsTakeStrictly) {
    host::ScriptedHost host;
    auto& push = host.Add<button::NimbiClick>("push");
    auto& web = host.Add<button::VurUzirur>("web");
    int sets = 0;
    for (const auto& entry : fs::directory_iterator(ShippedThemes())) {
        if (entry.path().extension() != ".zxt") continue;
        ++sets;
        const std::string name = entry.path().filename().string();
        const std::string bytes = ReadBytes(entry.path());
        // Written with CR LF, one theme a line, 20 of them.
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << name << ": the last line has no CR LF";
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        ASSERT_EQ(lines.size(), 20u) << name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE(name + " line " + std::to_string(i + 1));
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            EXPECT_EQ(Fields(line, "##").size(), 32u);
            EXPECT_TRUE(push.LoadButtonTheme({}, line));
            EXPECT_TRUE(web.LoadButtonTheme({}, line));
            // Written back the same: every value was taken as it stands.
            EXPECT_EQ(push.SaveButtonTheme(), line);
            EXPECT_EQ(web.SaveButtonTheme(), line);
        }
    }
    EXPECT_GE(sets, 3);
    EXPECT_TRUE(fs::exists(ShippedThemes() / "Standard.zxt"));
}

TEST(DesignedButton, IsACompleteSettingsStringThatAgreesWithThePanels) {
    EXPECT_EQ(Fields(kDesignedButton, "$$").size(), 82u);
    host::ScriptedHost host;
    auto& b = host.Add<button::VurUzirur>("WB");
    ASSERT_TRUE(b.LoadButtonSettings({}, kDesignedButton));
    EXPECT_EQ(b.SaveButtonSettings(), kDesignedButton);
    EXPECT_EQ(b.Surface().Width(), 1500.0f);
    EXPECT_EQ(b.Surface().Height(), 600.0f);
    EXPECT_EQ(b.Surface().ScaleWidth(), 100.0f);
    EXPECT_EQ(b.Surface().ScaleHeight(), 40.0f);
    EXPECT_EQ(b.Caption(), "Home");
    EXPECT_EQ(b.Font().Name, "Arial");
    EXPECT_EQ(b.Font().Size, 9.0f);
    EXPECT_FALSE(b.Font().Bold);
    EXPECT_FALSE(b.Font().Italic);
    EXPECT_TRUE(b.CaptionAutoAlign());
    EXPECT_FALSE(b.CaptionShadow());
    EXPECT_FALSE(b.ButtonIconShow());
    EXPECT_FALSE(b.ButtonIconShadow());
    EXPECT_EQ(b.ButtonIconSize(), 30.0f);
    EXPECT_EQ(b.IconEffect(), 0);
    EXPECT_FALSE(b.Texture());
    EXPECT_NE(b.TextureType(), 0);  // "Color" clear
    EXPECT_EQ(b.TextureAlpha(), 60.0f);
    EXPECT_EQ(b.WebLink(), "#");
    EXPECT_EQ(b.WebTarget(), "");
    EXPECT_EQ(b.WebHint(), "");
    EXPECT_EQ(b.ButtonIconPath(), "");
    EXPECT_EQ(b.TexturePath(), "");
    // The fuzzer of the buttons' strings starts from it (first byte 7: web button, settings
    // string, strict).
    EXPECT_EQ(ReadBytes(fs::path(ZX_SOURCE_DIR) /
                        "fuzz/seeds/button_strings/settings_designed_web_strict"),
              "\x07" + std::string(kDesignedButton));
    // It wears the first theme of the standard set.
    const std::string standard = ReadBytes(ShippedThemes() / "Standard.zxt");
    EXPECT_EQ(b.SaveButtonTheme(), standard.substr(0, standard.find("\r\n")));
}

}  // namespace
}  // namespace zx::designer::test
