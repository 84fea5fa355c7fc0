// Projects on the document, headless: save and reopen, refused files, the project commands
// with scripted dialogs and message boxes, drops, the title, the autosave on the host's clock,
// and the start-up and shut-down steps around the autosave file. The program folder is a
// scratch folder with its "Temp" and "Projects" sub-folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/scratch_folder.h"
#include "designer/html/html_window_model.h"
#include "designer_fixture.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files.h"
#include "platform/kernel/text_lines.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer::test {
namespace {

namespace fs = std::filesystem;
using kernel::IDCANCEL;
using kernel::IDNO;
using kernel::IDYES;

const char* const kUntitled = "Ozvo Zentrix 1.0 - Untitled.zxp";

class ProjectTest : public DesignerTest {
  protected:
    ProjectTest() {
        fs::create_directories(folder.dir() / "Temp");
        fs::create_directories(folder.dir() / "Projects");
        kernel::SetProgramFolder(folder.dir());
        kernel::SetMachineNames("desk", "ann");
        document->onTitleChanged = [this](const std::string& t) { titles.push_back(t); };
        document->Initialise();
        StartUp();
    }
    ~ProjectTest() override {
        kernel::SetProgramFolder({});
        kernel::SetMachineNames(std::nullopt, std::nullopt);
    }

    // Three buttons that differ, the second selected, a vertical layout and gap 7.
    void MakeThreeButtons() {
        AddButtons(3);
        document->WB(0).SetCaption("Home");
        document->WB(1).SetCaption("News");
        document->WB(2).SetCaption("Contact");
        document->cmdVertical_Click();
        panels.txtGap.SetText("7");
        document->WB_Click(1);
    }
    std::vector<std::string> Settings() {
        document->CaptureButtons();
        return {State().ButtonSettings.begin(),
                State().ButtonSettings.begin() + State().ButtonCount};
    }
    std::vector<std::string> Lines(const std::string& path) {
        return kernel::ReadTextLines(path).value_or(std::vector<std::string>{});
    }
    std::vector<kernel::MessageBoxRequest> Boxes() { return host.MessageBoxes().requests(); }
    void Answer(std::initializer_list<int> answers) {
        for (int a : answers)
            host.MessageBoxes().answer(a);
    }

    zx::test::ScratchFolder folder{"project"};
    shell::ScriptedShell shell;
    std::vector<std::string> titles;
};

TEST_F(ProjectTest, SavedProjectReopensToTheSameButtonsAndOptions) {
    MakeThreeButtons();
    panels.chkTransparent.Show(1);
    panels.txtExportFolder.Show("/out");
    State().htmlOptions.HTMLFName = "nav.html";
    const std::vector<std::string> before = Settings();
    const std::string path = folder.path("Projects/menu.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    EXPECT_EQ(document->WindowTitle(), "Ozvo Zentrix 1.0 - menu.zxp");

    const std::string bytes = folder.contents("Projects/menu.zxp");
    // Every line ends in CR LF, and none holds a lone CR or LF.
    std::size_t crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << i;
        }
        crlf += bytes[i] == '\n';
    }
    EXPECT_EQ(crlf, 23u);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[2], "ann");
    EXPECT_EQ(lines[3], "desk");
    EXPECT_EQ(lines[4], "Sistema basado en XP / NT");
    EXPECT_EQ(lines[6], " 3 ");
    EXPECT_EQ(lines[7], " 1 ");

    // Another project in between, then the saved one again.
    State().ProjectSaved = true;
    document->cmdNew_Click();
    EXPECT_EQ(State().ButtonCount, 1);
    ASSERT_TRUE(document->OpenProject(path));
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(State().selection, Selection::Index(1));
    EXPECT_EQ(State().Layout, "V");
    EXPECT_EQ(State().Gap, 7);
    EXPECT_EQ(panels.txtGap.Text(), "7");
    EXPECT_EQ(panels.chkTransparent.Value(), 1);
    EXPECT_EQ(panels.txtExportFolder.Text(), "/out");
    EXPECT_EQ(State().htmlOptions.HTMLFName, "nav.html");
    EXPECT_EQ(State().ProjectPath, path);
    EXPECT_EQ(document->WB(2).Extender().Top(),
              document->WB(1).Extender().Top() + document->WB(1).Extender().Height() + 7);

    // Saved again, lines 7 to 20 are byte for byte the same.
    const std::string again = folder.path("Projects/again.zxp");
    ASSERT_TRUE(document->SaveProject(again));
    const auto lines2 = Lines(again);
    EXPECT_EQ(std::vector<std::string>(lines2.begin() + 6, lines2.end()),
              std::vector<std::string>(lines.begin() + 6, lines.end()));
}

TEST_F(ProjectTest, AllAndAnEmptyProjectOpen) {
    MakeThreeButtons();
    document->picBack_Click();
    ASSERT_TRUE(State().selection.IsAll());
    const std::string all = folder.path("all.zxp");
    ASSERT_TRUE(document->SaveProject(all));
    EXPECT_EQ(Lines(all)[7], "All");
    // Every button removed: count 0.
    for (int i = 0; i < 3; ++i) {
        document->WB_Click(0);
        document->cmdRemove_Click();
    }
    const std::string none = folder.path("none.zxp");
    ASSERT_TRUE(document->SaveProject(none));
    EXPECT_EQ(Lines(none)[6], " 0 ");

    ASSERT_TRUE(document->OpenProject(all));
    EXPECT_EQ(State().selection, Selection::Index(0));
    EXPECT_EQ(State().ButtonCount, 3);
    ASSERT_TRUE(document->OpenProject(none));
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProjectTest, ABadFileChangesNothingAndAMessageNamesTheProblem) {
    MakeThreeButtons();
    const std::string path = folder.path("good.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    State().ProjectPath = path;
    const auto good = Lines(path);
    const std::vector<std::string> before = Settings();
    const auto titlesBefore = titles.size();

    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> spoil;
        const char* named;
    };
    const Case cases[] = {
        {"count99.zxp", [](auto& l) { l[6] = " 99 "; }, "Line 7"},
        {"badvalue.zxp", [](auto& l) { l[21] = "maybe" + l[21].substr(l[21].find("$$")); },
         "Line 22"},
        {"cut.zxp", [](auto& l) { l.resize(20); }, "line 20"},
        {"garbled.zxp", [](auto& l) { l[9] = "\x01\x02"; }, "Line 10"},
    };
    for (const Case& c : cases) {
        auto lines = good;
        c.spoil(lines);
        ASSERT_TRUE(kernel::WriteTextLines(folder.path(c.name), lines));
        EXPECT_FALSE(document->OpenProject(folder.path(c.name))) << c.name;
        const auto boxes = Boxes();
        ASSERT_FALSE(boxes.empty()) << c.name;
        EXPECT_NE(boxes.back().text.find(c.named), std::string::npos) << boxes.back().text;
        EXPECT_NE(boxes.back().text.find(c.name), std::string::npos) << boxes.back().text;
        EXPECT_EQ(Settings(), before) << c.name;
        EXPECT_EQ(State().selection, Selection::Index(1)) << c.name;
        EXPECT_EQ(State().Layout, "V");
        EXPECT_EQ(State().ProjectPath, path);
    }
    EXPECT_FALSE(document->OpenProject(folder.path("missing.zxp")));
    EXPECT_EQ(Boxes().size(), 5u);
    EXPECT_EQ(titles.size(), titlesBefore);
    // The next Save still writes the project it had.
    document->cmdSave_Click();
    EXPECT_TRUE(State().ProjectSaved);
    const auto saved = Lines(path);
    EXPECT_EQ(std::vector<std::string>(saved.begin() + 6, saved.end()),
              std::vector<std::string>(good.begin() + 6, good.end()));
}

TEST_F(ProjectTest, SaveAsAddsTheExtensionAsksBeforeReplacingAndCancelChangesNothing) {
    State().ProjectPath = "/old/path.zxp";
    document->cmdAdd_Click();
    ASSERT_FALSE(State().ProjectSaved);

    // Cancel: nothing at all changes.
    shell.answer("");
    document->cmdSaveAs_Click();
    EXPECT_EQ(State().ProjectPath, "/old/path.zxp");
    EXPECT_FALSE(State().ProjectSaved);

    const std::string typed = folder.path("Projects/menu");
    shell.answer(typed);
    document->cmdSaveAs_Click();
    EXPECT_TRUE(fs::exists(typed + ".zxp"));
    EXPECT_FALSE(fs::exists(typed));
    EXPECT_EQ(State().ProjectPath, typed);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(document->WindowTitle(), "Ozvo Zentrix 1.0 - menu.zxp");
    const auto dialogs = shell.dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title, "Save Projects As..");
    EXPECT_EQ(dialogs[1].kind, shell::FileDialogKind::Save);
    EXPECT_TRUE(Boxes().empty());

    // The same name again lands on the file that exists: asked about "menu.zxp"; No keeps it.
    document->cmdAdd_Click();
    const std::string written = folder.contents("Projects/menu.zxp");
    shell.answer(typed);
    Answer({IDNO});
    document->cmdSaveAs_Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("\"menu.zxp\""), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Boxes()[0].type & kernel::MB_TYPEMASK, kernel::MB_YESNO);
    EXPECT_EQ(folder.contents("Projects/menu.zxp"), written);
    EXPECT_FALSE(State().ProjectSaved);
    shell.answer(typed);
    Answer({IDYES});
    document->cmdSaveAs_Click();
    EXPECT_NE(folder.contents("Projects/menu.zxp"), written);
    EXPECT_TRUE(State().ProjectSaved);

    // Save writes the same file again without a dialog.
    document->cmdAdd_Click();
    document->cmdSave_Click();
    EXPECT_EQ(shell.dialogs().size(), 4u);
    EXPECT_EQ(Lines(typed + ".zxp")[6], " 4 ");
    EXPECT_TRUE(State().ProjectSaved);
}

TEST_F(ProjectTest, AFailedSaveIsReportedKeepsTheOldFileAndLeavesTheProjectUnsaved) {
    const std::string path = folder.path("locked.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    const std::string old = folder.contents("locked.zxp");
    ASSERT_TRUE(kernel::SetFileAttributes(path, kernel::FILE_ATTRIBUTE_READONLY));
    State().ProjectPath = path;
    document->cmdAdd_Click();
    document->cmdSave_Click();
    EXPECT_FALSE(State().ProjectSaved);
    EXPECT_EQ(folder.contents("locked.zxp"), old);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("locked.zxp"), std::string::npos);

    // A folder that is a regular file.
    folder.put("plain", "not a folder");
    shell.answer(folder.path("plain/menu"));
    document->cmdSaveAs_Click();
    EXPECT_FALSE(State().ProjectSaved);
    EXPECT_EQ(State().ProjectPath, path);
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(folder.contents("plain"), "not a folder");
    kernel::SetFileAttributes(path, kernel::FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ProjectTest, TheExitQuestionStaysOpenUnlessTheChangesAreSavedOrDropped) {
    // Nothing unsaved: no question.
    EXPECT_TRUE(document->cmdExit_Click());
    EXPECT_TRUE(Boxes().empty());

    document->cmdAdd_Click();
    Answer({IDCANCEL});
    EXPECT_FALSE(document->cmdExit_Click());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Do you want to Save the Current Project?");
    EXPECT_EQ(Boxes()[0].caption, "Save Your Project Before Exit !");
    EXPECT_EQ(Boxes()[0].type & kernel::MB_TYPEMASK, kernel::MB_YESNOCANCEL);
    EXPECT_FALSE(State().ProjectSaved);

    // Yes on an untitled project whose dialog is cancelled: it stays open, unsaved.
    Answer({IDYES});
    shell.answer("");
    EXPECT_FALSE(document->cmdExit_Click());
    EXPECT_FALSE(State().ProjectSaved);
    EXPECT_EQ(shell.dialogs().back().title, "Select a File to Save");

    // Yes with a save that fails: stays open.
    folder.put("plain", "x");
    Answer({IDYES});
    shell.answer(folder.path("plain/menu"));
    EXPECT_FALSE(document->cmdExit_Click());
    EXPECT_FALSE(State().ProjectSaved);

    // Yes with a save that completes: closes, saved.
    Answer({IDYES});
    shell.answer(folder.path("done"));
    EXPECT_TRUE(document->cmdExit_Click());
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_TRUE(fs::exists(folder.path("done.zxp")));

    // No: closes, the changes dropped and the project counted saved.
    document->cmdAdd_Click();
    Answer({IDNO});
    EXPECT_TRUE(document->cmdExit_Click());
    EXPECT_TRUE(State().ProjectSaved);
}

// The boxes, sliders and options that take no snapshot: the user's edit in any of them leaves the
// project unsaved all the same, so that leaving asks, while undo has nothing new.
TEST_F(ProjectTest, AnEditInEveryBoxAndSliderWithoutASnapshotMakesTheExitAsk) {
    HtmlWindowModel html(*document);
    const auto typeOver = [](TextBox& box, char c) {
        box.SelectAll();
        box.Type(std::int16_t(c));
    };
    const auto typeAtEnd = [](TextBox& box, char c) {
        box.SetSelection(int(box.Text().size()), 0);
        box.Type(std::int16_t(c));
    };
    const auto slideUp = [](NumberSlider& slider) { slider.UserMove(slider.Value() + 1); };
    struct Row {
        const char* name;
        std::function<void(Panels&)> edit;
        // What the box shows before the edit, where it matters.
        std::function<void()> prepare = {};
    };
    // Under "All" the width box shows the last button clicked (1000), while button 0 is 100: a
    // 5 typed over the last digit is put back to 1000, yet every button now has width 1000.
    const auto underAllShowingTheWidest = [&] {
        if (State().ButtonCount < 2) document->cmdAdd_Click();
        document->WB(1).Extender().SetWidth(1000);
        document->WB_Click(1);
        document->picBack_Click();
        ASSERT_EQ(panels.txtWidth.Text(), "1000");
    };
    const Row rows[] = {
        {"caption", [&](Panels& p) { typeOver(p.txtCaption, 'Z'); }},
        {"caption, Delete",
         [](Panels& p) {
             p.txtCaption.SetSelection(0, 1);
             p.txtCaption.DeleteKey();
         }},
        {"caption, as its window edits it", [](Panels& p) { p.txtCaption.Edit("Zed"); }},
        {"link", [&](Panels& p) { typeAtEnd(p.txtLink, 'x'); }},
        {"hint", [&](Panels& p) { typeAtEnd(p.txtHint, 'x'); }},
        {"width", [&](Panels& p) { typeOver(p.txtWidth, '7'); }},
        {"height", [&](Panels& p) { typeOver(p.txtHeight, '7'); }},
        {"gap", [&](Panels& p) { typeOver(p.txtGap, '7'); }},
        {"icon size", [&](Panels& p) { typeOver(p.txtIconSize, '7'); }},
        {"texture alpha", [&](Panels& p) { typeOver(p.txtTextureAlpha, '7'); }},
        {"width slider", [&](Panels& p) { slideUp(p.nsvWidth); }},
        {"height slider", [&](Panels& p) { slideUp(p.nsvHeight); }},
        {"gap slider", [&](Panels& p) { slideUp(p.nsvGap); }},
        {"icon size slider", [&](Panels& p) { slideUp(p.nsvIconSize); }},
        {"texture alpha slider", [&](Panels& p) { slideUp(p.nsvTextureAlpha); }},
        {"export folder", [&](Panels& p) { typeAtEnd(p.txtExportFolder, 'x'); }},
        {"export format", [](Panels& p) { p.cboExportFormat.Pick(3); }},
        {"transparent", [](Panels& p) { p.chkTransparent.UserClick(); }},
        {"normal state", [](Panels& p) { p.chkNormal.UserClick(); }},
        {"over state", [](Panels& p) { p.chkOver.UserClick(); }},
        {"down state", [](Panels& p) { p.chkDown.UserClick(); }},
        {"page's image folder", [&](Panels&) { typeAtEnd(html.txtImgFolder, 'x'); }},
        {"page's file name", [&](Panels&) { typeOver(html.txtHTMLFName, 'x'); }},
        {"save the page", [&](Panels&) { html.chkSaveHTML.UserClick(); }},
        {"view the page", [&](Panels&) { html.chkView.UserClick(); }},
        // Last: it leaves every button 1000 wide.
        {"width under All, put back by its limit",
         [&](Panels& p) {
             p.txtWidth.SetSelection(3, 1);
             p.txtWidth.Type('5');
             EXPECT_EQ(p.txtWidth.Text(), "1000");
             EXPECT_EQ(document->WB(0).Extender().Width(), 1000);
         },
         underAllShowingTheWidest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document->WB_Click(0);
        if (row.prepare) row.prepare();
        State().ProjectSaved = true;
        const int top = document->Ring().Top();
        const std::size_t asked = Boxes().size();
        row.edit(panels);
        EXPECT_FALSE(State().ProjectSaved);
        EXPECT_EQ(document->Ring().Top(), top);
        Answer({IDCANCEL});
        EXPECT_FALSE(document->cmdExit_Click());
        EXPECT_EQ(Boxes().size(), asked + 1);
        if (Boxes().size() > asked)
            EXPECT_EQ(Boxes().back().caption, "Save Your Project Before Exit !");
    }
}

// What changes nothing the project holds leaves it saved: loading the panels from a button, the
// program's own writes (the gap box of a project opened), a text typed over itself, a number
// the box's limits put back, a slider moved onto its own value, and the link of no button.
TEST_F(ProjectTest, NoEditWhereTheProjectStaysAsItWas) {
    AddButtons(2);
    document->WB(0).SetCaption("Home");
    document->WB(0).SetWebLink("index.html");
    document->WB(1).SetCaption("News");
    document->WB(1).Extender().SetWidth(130);
    panels.txtGap.SetText("7");
    const std::string path = folder.path("Projects/gap.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    panels.txtGap.SetText("1");
    State().ProjectSaved = true;
    ASSERT_TRUE(document->OpenProject(path));
    EXPECT_EQ(panels.txtGap.Text(), "7");
    EXPECT_TRUE(State().ProjectSaved);

    const int top = document->Ring().Top();
    document->WB_Click(0);
    document->WB_Click(1);
    EXPECT_EQ(panels.txtWidth.Text(), "130");
    EXPECT_TRUE(State().ProjectSaved);

    panels.txtCaption.SetSelection(0, 1);
    panels.txtCaption.Type('N');
    panels.txtGap.SetText("200");
    panels.txtGap.SetSelection(3, 0);
    panels.txtGap.Type('0');  // 2000, put back to 200
    EXPECT_EQ(panels.txtGap.Text(), "200");
    panels.nsvWidth.UserMove(panels.nsvWidth.Value());
    panels.nsvGap.UserMove(1000);  // beyond the gap's 200: the box stays at 200
    document->picBack_Click();
    panels.txtLink.Type('x');
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(document->Ring().Top(), top);
    EXPECT_EQ(document->WB(1).Caption(), "News");
    EXPECT_EQ(document->WB(0).WebLink(), "index.html");
    EXPECT_TRUE(document->cmdExit_Click());
    EXPECT_TRUE(Boxes().empty());
}

// The same question before each command that would lose the changes, titled for that command;
// only leaving the program is "Before Exit".
TEST_F(ProjectTest, TheQuestionBeforeEachCommandIsTitledForIt) {
    const std::string dropped = folder.path("dropped.zxp");
    ASSERT_TRUE(document->SaveProject(dropped));
    shell::DataObject drop;
    drop.Files.Add(dropped);
    struct Case {
        const char* command;
        std::function<void()> run;
        const char* title;
    };
    const Case cases[] = {
        {"New", [&] { document->cmdNew_Click(); }, "Save Your Project Before Starting a New One !"},
        {"Open", [&] { document->cmdOpen_Click(); }, "Save Your Project Before Opening Another !"},
        {"drop", [&] { document->OpenDroppedProject(drop); },
         "Save Your Project Before Opening Another !"},
        {"Exit", [&] { document->cmdExit_Click(); }, "Save Your Project Before Exit !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        document->cmdAdd_Click();  // unsaved
        const std::size_t before = Boxes().size();
        Answer({IDCANCEL});
        c.run();
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back().caption, c.title);
        EXPECT_EQ(Boxes().back().text, "Do you want to Save the Current Project?");
        EXPECT_EQ(Boxes().back().type & kernel::MB_TYPEMASK, kernel::MB_YESNOCANCEL);
        EXPECT_FALSE(State().ProjectSaved);  // Cancel: the command did not run
    }
    EXPECT_TRUE(shell.dialogs().empty());
}

TEST_F(ProjectTest, NewAndOpenAskFirstAndACancelledDialogChangesNothing) {
    MakeThreeButtons();
    const std::string path = folder.path("three.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    State().ProjectPath = path;
    State().ProjectFolder = folder.path("Projects");
    document->cmdAdd_Click();  // four buttons, unsaved

    Answer({IDCANCEL});
    document->cmdNew_Click();
    EXPECT_EQ(Settings().size(), 4u);
    EXPECT_EQ(State().ProjectPath, path);

    // Open: No to the question, then Cancel in the dialog: still nothing changes.
    Answer({IDNO});
    shell.answer("");
    document->cmdOpen_Click();
    EXPECT_EQ(Settings().size(), 4u);
    EXPECT_EQ(State().ProjectPath, path);
    EXPECT_FALSE(State().ProjectSaved);
    document->cmdUndo_Click();
    EXPECT_EQ(Settings().size(), 3u);  // the ring survived the cancel

    document->cmdAdd_Click();
    Answer({IDNO});
    shell.answer(path);
    document->cmdOpen_Click();
    EXPECT_EQ(Settings().size(), 3u);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(shell.dialogs().back().title, "Select a File to Open");
    EXPECT_EQ(shell.dialogs().back().initialDir, folder.path("Projects"));
    EXPECT_EQ(State().ProjectFolder, path);

    // New: the default project, untitled, with a fresh ring; New itself counts as a change.
    document->cmdNew_Click();
    EXPECT_EQ(Settings().size(), 1u);
    EXPECT_EQ(Settings()[0], State().DefaultSettings);
    EXPECT_EQ(State().ProjectPath, "");
    EXPECT_EQ(State().Layout, "H");
    EXPECT_EQ(State().Gap, 1);
    EXPECT_EQ(document->WindowTitle(), kUntitled);
    EXPECT_FALSE(State().ProjectSaved);
    // After New a Save asks for a file even though a project was open before.
    shell.answer("");
    document->cmdSave_Click();
    EXPECT_EQ(shell.dialogs().back().title, "Select a File to Save");
}

TEST_F(ProjectTest, ADropOpensTheFirstFileOnlyWhenItIsAProjectAndClearsTheRing) {
    MakeThreeButtons();
    const std::string path = folder.path("dropped.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    State().ProjectSaved = true;
    document->cmdNew_Click();
    document->cmdAdd_Click();  // two default buttons, unsaved

    shell::DataObject notFirst;
    notFirst.Files.Add(folder.path("picture.png"));
    notFirst.Files.Add(path);
    document->OpenDroppedProject(notFirst);
    EXPECT_EQ(Settings().size(), 2u);
    shell::DataObject capitals;
    capitals.Files.Add(folder.path("dropped.ZXP"));
    document->OpenDroppedProject(capitals);
    EXPECT_EQ(Settings().size(), 2u);
    EXPECT_TRUE(Boxes().empty());

    shell::DataObject drop;
    drop.Files.Add(path);
    drop.Files.Add(folder.path("other.zxp"));
    Answer({IDNO});
    document->OpenDroppedProject(drop);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Settings().size(), 3u);
    EXPECT_EQ(document->WindowTitle(), "Ozvo Zentrix 1.0 - dropped.zxp");
    document->cmdUndo_Click();
    EXPECT_EQ(Settings().size(), 3u);
    EXPECT_EQ(document->WB(0).Caption(), "Home");
}

TEST_F(ProjectTest, TheAutosaveWritesEveryFifteenSecondsWithoutTouchingTitleOrSavedState) {
    document->Activate();
    const std::string autosave = Document::AutosavePath();
    EXPECT_EQ(autosave, folder.path("Temp/Tempproject.zxp"));
    document->cmdAdd_Click();
    const std::string title = document->WindowTitle();
    const auto titleCount = titles.size();

    host.Advance(14990);
    EXPECT_FALSE(fs::exists(autosave));
    host.Advance(20);
    ASSERT_TRUE(fs::exists(autosave));
    EXPECT_EQ(Lines(autosave)[6], " 2 ");
    document->cmdAdd_Click();
    host.Advance(15000);
    EXPECT_EQ(Lines(autosave)[6], " 3 ");
    EXPECT_EQ(document->WindowTitle(), title);
    EXPECT_EQ(titles.size(), titleCount);
    EXPECT_FALSE(State().ProjectSaved);
    EXPECT_EQ(State().ProjectPath, "");

    // A run of failures: one message, and one more only after a write succeeded in between.
    fs::remove_all(folder.dir() / "Temp");
    host.Advance(45000);
    EXPECT_EQ(Boxes().size(), 1u);
    fs::create_directories(folder.dir() / "Temp");
    host.Advance(15000);
    EXPECT_TRUE(fs::exists(autosave));
    fs::remove_all(folder.dir() / "Temp");
    host.Advance(30000);
    EXPECT_EQ(Boxes().size(), 2u);
}

// An export's pause between two buttons runs the message loop: the autosave's tick and a drop
// handed on through the loop may come then, while input is blocked. Neither asks anything there,
// as nobody could answer: the tick is left out (the next one saves), and the drop's question
// comes once input is free again.
TEST_F(ProjectTest, TheAutosaveAndADropAskNothingWhileAnExportBlocksInput) {
    document->Activate();
    MakeThreeButtons();
    const std::string dropped = folder.path("dropped.zxp");
    ASSERT_TRUE(document->SaveProject(dropped));
    State().ProjectSaved = true;
    document->cmdNew_Click();
    document->cmdAdd_Click();  // two default buttons, unsaved
    fs::create_directories(folder.dir() / "Exports");
    panels.txtExportFolder.Show(folder.path("Exports"));
    panels.cboExportFormat.Show("PNG (*.png)");
    // The autosave cannot write: its tick would have a failure to tell.
    fs::remove_all(folder.dir() / "Temp");
    shell::DataObject drop;
    drop.Files.Add(dropped);

    bool paused = false;
    document->exportParts.lblBusy.Shown = [&] {
        if (document->exportParts.lblBusy.Caption() != "Exporting Button 2 of 2") return;
        paused = true;
        ASSERT_TRUE(document->exportParts.Gate().Blocked());
        host.Advance(15000);
        document->OpenDroppedProject(drop);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(State().ButtonCount, 2);
    };
    Answer({IDNO});
    document->cmdExport_Click();
    ASSERT_TRUE(paused);

    // The drop's question, asked from the message loop after the export; No opens the dropped
    // project.
    EXPECT_TRUE(Boxes().empty());
    host.Advance(15);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Save Your Project Before Opening Another !");
    EXPECT_EQ(Settings().size(), 3u);
    EXPECT_EQ(document->WindowTitle(), "Ozvo Zentrix 1.0 - dropped.zxp");
    // The next tick tries again and tells of its failure.
    host.Advance(15000);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Autosave");
}

// A message box runs the message loop while it waits for its answer, as the export's message of
// its failures does right after its block: a drop kept from the pause, or one that comes while
// the message is open, asks its question only once that message is closed and its handler has
// returned, never over it.
TEST_F(ProjectTest, AKeptDropAsksOnlyAfterTheExportsOwnMessageHasClosed) {
    document->Activate();
    const std::string dropped = folder.path("dropped.zxp");
    ASSERT_TRUE(document->SaveProject(dropped));
    document->cmdAdd_Click();  // unsaved, two buttons
    panels.txtExportFolder.Show(folder.path("no such folder"));
    panels.cboExportFormat.Show("PNG (*.png)");
    shell::DataObject drop;
    drop.Files.Add(dropped);
    document->exportParts.lblBusy.Shown = [&] {
        if (document->exportParts.lblBusy.Caption() == "Exporting Button 2 of 2")
            document->OpenDroppedProject(drop);
    };

    // Each box pumps the loop for a while, as a real one does until the user answers; a drop
    // arrives through the loop while the first is open.
    std::vector<std::string> asked;
    int open = 0, mostOpen = 0;
    bool handlerReturned = false;
    const kernel::MessageBoxHandler previous =
        kernel::SetMessageBoxHandler([&](const kernel::MessageBoxRequest& request) {
            asked.push_back(request.caption + (handlerReturned ? "" : " (inside the export)"));
            mostOpen = std::max(mostOpen, ++open);
            host.Advance(100);
            if (asked.size() == 1) document->OpenDroppedProject(drop);
            host.Advance(100);
            --open;
            return kernel::IDNO;
        });
    document->cmdExport_Click();
    handlerReturned = true;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Export (inside the export)");
    host.Advance(15);
    kernel::SetMessageBoxHandler(previous);
    // The first drop asks, from the loop; No opens its project, which the second drop then
    // opens again without a question. No box ever opened over another.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Save Your Project Before Opening Another !");
    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(document->WindowTitle(), "Ozvo Zentrix 1.0 - dropped.zxp");
}

TEST_F(ProjectTest, StartUpOffersTheAutosaveOnceAndARecoveredProjectIsUntitledAndUnsaved) {
    MakeThreeButtons();
    ASSERT_TRUE(document->SaveProject(Document::AutosavePath()));
    // As the next start finds it: the default project and the file left behind.
    State().ProjectSaved = true;
    document->cmdNew_Click();
    ASSERT_EQ(Settings().size(), 1u);

    Answer({IDYES});
    document->Activate();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Do you want to Open the last UnSaved Project ?");
    EXPECT_EQ(Boxes()[0].caption, "Your Last Project Was Not Saved Properly !");
    EXPECT_EQ(Boxes()[0].type & kernel::MB_TYPEMASK, kernel::MB_YESNO);
    EXPECT_EQ(Settings().size(), 3u);
    EXPECT_FALSE(State().ProjectSaved);
    EXPECT_EQ(State().ProjectPath, "");
    EXPECT_EQ(document->WindowTitle(), kUntitled);
    EXPECT_EQ(State().ProjectFolder, folder.path("Projects"));
    EXPECT_TRUE(document->tmrTempProject().Enabled());
    // The first snapshot holds the recovered project: Undo has nothing before it.
    document->cmdUndo_Click();
    EXPECT_EQ(Settings().size(), 3u);

    // A second activation asks nothing and resets the dialog folders.
    State().ProjectFolder = "/elsewhere";
    document->Activate();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(State().ProjectFolder, folder.path("Projects"));

    // Save asks for a name: the autosave file is not the project's.
    shell.answer(folder.path("Projects/recovered"));
    document->cmdSave_Click();
    EXPECT_TRUE(fs::exists(folder.path("Projects/recovered.zxp")));
    EXPECT_TRUE(State().ProjectSaved);
}

TEST_F(ProjectTest, NoAtTheRecoveryQuestionKeepsTheFileUntilACleanClose) {
    ASSERT_TRUE(document->SaveProject(Document::AutosavePath()));
    const std::string autosave = Document::AutosavePath();
    Answer({IDNO});
    document->Activate();
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(document->WindowTitle(), kUntitled);
    EXPECT_TRUE(fs::exists(autosave));

    // An unclean close (unsaved) keeps it, a clean one deletes it.
    document->cmdAdd_Click();
    document->Unload();
    EXPECT_TRUE(fs::exists(autosave));
    State().ProjectSaved = true;
    document->Unload();
    EXPECT_FALSE(fs::exists(autosave));
}

// However the window closes with unsaved changes, the autosave file holds the project as it
// stands then, not the copy of the last tick up to 15 seconds before; until the autosave runs
// (the first activation) there is none to bring up to date.
TEST_F(ProjectTest, AnUnsavedCloseWritesTheAutosaveAsTheProjectStands) {
    const std::string autosave = Document::AutosavePath();
    panels.txtCaption.Edit("Early");
    document->Unload();
    EXPECT_FALSE(fs::exists(autosave));

    document->Activate();
    panels.txtCaption.Edit("Home");
    host.Advance(15000);  // the tick's copy
    ASSERT_TRUE(fs::exists(autosave));
    panels.txtCaption.Edit("Zed");
    panels.txtWidth.Edit("120");
    host.Advance(5000);
    document->Unload();
    EXPECT_FALSE(document->tmrTempProject().Enabled());
    EXPECT_TRUE(Boxes().empty());

    document->WB(0).SetCaption("Home");
    ASSERT_TRUE(document->OpenProject(autosave));
    EXPECT_EQ(document->WB(0).Caption(), "Zed");
    EXPECT_EQ(document->WB(0).Extender().Width(), 120);
}

TEST_F(ProjectTest, ACommandLineProjectOpensAtTheFirstActivation) {
    MakeThreeButtons();
    const std::string path = folder.path("Projects/cli.zxp");
    ASSERT_TRUE(document->SaveProject(path));
    State().ProjectSaved = true;
    document->cmdNew_Click();
    document->Activate(path);
    EXPECT_EQ(Settings().size(), 3u);
    EXPECT_EQ(document->WindowTitle(), "Ozvo Zentrix 1.0 - cli.zxp");
    EXPECT_EQ(State().ProjectPath, path);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_TRUE(Boxes().empty());  // no autosave file: no question
}

}  // namespace
}  // namespace zx::designer::test
