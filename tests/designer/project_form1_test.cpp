// The window's share of projects on Qt's offscreen platform: the first activation once the
// window is shown (the recovery question asked once), the title in the caption and on the
// title bar, the project commands from their buttons, the exit button's question and the
// close that keeps or deletes the autosave file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "button/controls/nimbi_click.h"
#include "common/qt/qt_input.h"
#include "common/scratch_folder.h"
#include "designer/window/form1.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/message_box.h"
#include "platform/qt/control_widget.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer {
namespace {

namespace fs = std::filesystem;

button::NimbiClick& Button(Form1& form, const char* name) {
    return *static_cast<button::NimbiClick*>(
        static_cast<qt::ControlWidget*>(form.Control(name))->GetControl());
}

void Press(Form1& form, const char* name) {
    Button(form, name).Events().RaiseEvent("Click");
}

template <typename Done>
bool Pump(Done done, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class ProjectWindow : public ::testing::Test {
  protected:
    ProjectWindow() {
        fs::create_directories(folder.dir() / "Temp");
        fs::create_directories(folder.dir() / "Projects");
        kernel::SetProgramFolder(folder.dir());
    }
    ~ProjectWindow() override { kernel::SetProgramFolder({}); }

    // Start-up as main runs it, up to the first activation.
    void Start(Form1& form) {
        form.StartUp();
        form.show();
        ASSERT_TRUE(Pump([&] { return form.document().State().ActivationCount > 0; }));
    }
    std::string autosave() const { return folder.path("Temp/Tempproject.zxp"); }

    zx::test::ScratchFolder folder{"project_window"};
    kernel::ScriptedMessageBoxes boxes;
    shell::ScriptedShell shell;
};

TEST_F(ProjectWindow, TheFirstActivationRunsOnceAfterShowingAndNamesTheWindow) {
    folder.put("Temp/Tempproject.zxp", "left behind");
    boxes.answer(kernel::IDNO);
    Form1 form;
    Start(form);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Your Last Project Was Not Saved Properly !");
    EXPECT_EQ(form.windowTitle(), "Ozvo Zentrix 1.0 - Untitled.zxp");
    EXPECT_EQ(Button(form, "ncTopBar").Caption(), "Ozvo Zentrix 1.0 - Untitled.zxp");
    EXPECT_TRUE(form.document().State().ProjectSaved);
    EXPECT_TRUE(form.document().tmrTempProject().Enabled());
    EXPECT_EQ(form.document().State().DefaultSettings, form.document().WB(0).SaveButtonSettings());

    // The activation coming back after a message box or a file dialog (as a window manager
    // gives it back) keeps a folder chosen in a dialog.
    form.document().State().ProjectFolder = "/elsewhere";
    const int activations = form.document().State().ActivationCount;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    EXPECT_EQ(form.document().State().ActivationCount, activations);
    EXPECT_EQ(form.document().State().ProjectFolder, "/elsewhere");
    // Coming back from another window of the program: the dialog folders again, no question.
    form.cmdHTML_Click();
    ASSERT_NE(form.HtmlCodeWindow(), nullptr);
    QApplication::sendEvent(form.HtmlCodeWindow(), &activate);
    QApplication::sendEvent(&form, &activate);
    EXPECT_EQ(form.document().State().ActivationCount, activations + 1);
    EXPECT_EQ(form.document().State().ProjectFolder, folder.path("Projects"));
    EXPECT_EQ(boxes.requests().size(), 1u);
    // Only once per return.
    form.document().State().ProjectFolder = "/elsewhere";
    QApplication::sendEvent(&form, &activate);
    EXPECT_EQ(form.document().State().ActivationCount, activations + 1);
    EXPECT_EQ(form.document().State().ProjectFolder, "/elsewhere");

    // Save As from its button names the window and its title bar after the file.
    shell.answer(folder.path("Projects/menu"));
    Press(form, "cmdSaveAs");
    EXPECT_TRUE(fs::exists(folder.path("Projects/menu.zxp")));
    EXPECT_EQ(form.windowTitle(), "Ozvo Zentrix 1.0 - menu.zxp");
    EXPECT_EQ(Button(form, "ncTopBar").Caption(), "Ozvo Zentrix 1.0 - menu.zxp");
}

TEST_F(ProjectWindow, TheExitButtonAsksAndAWindowSystemCloseKeepsTheAutosave) {
    Form1 form;
    Start(form);
    form.document().cmdAdd_Click();
    ASSERT_TRUE(form.document().SaveProject(autosave()));

    boxes.answer(kernel::IDCANCEL);
    Press(form, "cmdExit");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes.requests().back().text, "Do you want to Save the Current Project?");

    // Closed by the window system with unsaved changes: nothing asked, the file kept.
    const auto asked = boxes.requests().size();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(boxes.requests().size(), asked);
    EXPECT_TRUE(fs::exists(autosave()));
}

// A caption typed into the real box, without Tab: the exit button asks, and a close by the window
// system (which asks nothing) leaves the autosave file with the caption as typed, though the
// autosave has not ticked yet.
TEST_F(ProjectWindow, ATypedCaptionMakesTheExitAskAndAWindowSystemCloseKeepsItInTheAutosave) {
    Form1 form;
    Start(form);
    const int top = form.document().Ring().Top();
    auto* caption = static_cast<QLineEdit*>(form.Control("txtCaption"));
    caption->setFocus();
    caption->selectAll();
    for (const char* key : {"Z", "e", "d"})
        zx::test::Key(caption, Qt::Key_A + (QChar(key[0]).toUpper().unicode() - 'A'), key);
    EXPECT_EQ(form.document().WB(0).Caption(), "Zed");
    EXPECT_EQ(form.document().Ring().Top(), top);

    boxes.answer(kernel::IDCANCEL);
    Press(form, "cmdExit");
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, "Save Your Project Before Exit !");

    EXPECT_FALSE(fs::exists(autosave()));
    form.close();
    EXPECT_EQ(boxes.requests().size(), 1u);
    form.document().WB(0).SetCaption("Home");
    ASSERT_TRUE(form.document().OpenProject(autosave()));
    EXPECT_EQ(form.document().WB(0).Caption(), "Zed");
}

TEST_F(ProjectWindow, NoAtTheExitQuestionClosesAndDeletesTheAutosave) {
    Form1 form;
    Start(form);
    form.document().cmdAdd_Click();
    ASSERT_TRUE(form.document().SaveProject(autosave()));
    boxes.answer(kernel::IDNO);
    Press(form, "cmdExit");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(fs::exists(autosave()));
}

TEST_F(ProjectWindow, AProjectDroppedOnTheCanvasOpens) {
    Form1 form;
    Start(form);
    form.document().cmdAdd_Click();
    form.document().cmdAdd_Click();
    const std::string path = folder.path("Projects/three.zxp");
    ASSERT_TRUE(form.document().SaveProject(path));
    form.document().State().ProjectSaved = true;
    form.document().cmdNew_Click();
    form.document().State().ProjectSaved = true;

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QWidget* canvas = form.Control("picBack");
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drop);
    ASSERT_TRUE(Pump([&] { return form.windowTitle() == "Ozvo Zentrix 1.0 - three.zxp"; }));
    form.document().CaptureButtons();
    EXPECT_EQ(form.document().State().ButtonCount, 3);
    EXPECT_TRUE(boxes.requests().empty());
}

}  // namespace
}  // namespace zx::designer
