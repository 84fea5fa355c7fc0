// The icon, texture and link panels in the main window on Qt's offscreen platform: their
// controls in their frames, the previews' clicks reaching the dialogs, the effect list's dropped
// keys, and the lists' gestures ended by focus and Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "common/corpus.h"
#include "common/golden.h"
#include "common/qt/qt_input.h"
#include "common/qt/settled_picture.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/window/form1.h"
#include "platform/kernel/environment.h"
#include "platform/qt/control_widget.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer {
namespace {

using zx::test::Click;
using zx::test::Key;

// Sends a FocusOut straight to the widget without moving focus anywhere; the effect-list test uses
// it to end the list's gesture, so the next pick takes a snapshot of its own (snapshots + 1 after
// the index-8 pick).
void LoseFocus(QWidget* target) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(target, &out);
}

// Form1 hands back a widget for a name, and this reaches the hosted control behind it, so it is
// only for names whose widget is a qt::ControlWidget, such as "cmdIconPos(i)" and
// "nsvTextureAlpha".
host::Control& Hosted(Form1& form, const char* name) {
    return *static_cast<qt::ControlWidget*>(form.Control(name))->GetControl();
}

// The shipped pictures as the program folder's, for as long as it lives.
class ShippedData {
  public:
    // Saves the current program folder before pointing it at the source tree's data folder, so the
    // preview's Home icon and the texture placeholder in the golden picture come from the shipped
    // files.
    ShippedData() : previous_(kernel::ProgramFolder()) {
        kernel::SetProgramFolder(zx::test::sourceDir() / "data");
    }
    // Putting the saved folder back keeps later tests in the same process from seeing the data
    // folder.
    ~ShippedData() { kernel::SetProgramFolder(previous_); }

  private:
    std::filesystem::path previous_;
};

// Every test here compares this reading only with an earlier one, as in snapshots + 1, so where
// the ring's top starts counting never matters.
int Snapshots(Form1& form) {
    return form.document().Ring().Top();
}

TEST(Form1IconPanels, HoldTheirControlsInTheirFramesAndLookAsDesigned) {
    ShippedData data;
    Form1 form;
    struct Case {
        const char* name;
        const char* frame;
        QRect place;
    };
    // Each case names a control, the frame that must be its direct parent, and its geometry inside
    // that frame.
    for (const Case& c : {Case{"cmdIcon", "nfPanelIcon", QRect(8, 26, 91, 79)},
                          Case{"cmdIconPos(1)", "nfPanelIcon", QRect(134, 28, 24, 24)},
                          Case{"cboIconEffect", "nfPanelIcon", QRect(76, 134, 127, 22)},
                          Case{"nsvIconSize", "nfPanelIcon", QRect(114, 158, 15, 25)},
                          Case{"imgTexture", "nfPanelTexture", QRect(6, 24, 71, 53)},
                          Case{"txtTextureAlpha", "nfPanelTexture", QRect(84, 42, 35, 19)},
                          Case{"txtLink", "nfPanelLink", QRect(48, 27, 245, 21)},
                          Case{"cboTarget", "nfPanelLink", QRect(218, 54, 75, 22)}}) {
        QWidget* w = form.Control(c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->parentWidget(), form.Control(c.frame)) << c.name;
        EXPECT_EQ(w->geometry(), c.place) << c.name;
    }
    EXPECT_EQ(form.Control("imgTexture")->toolTip(), "Load Texture Image");
    // The tips follow the position index, from cmdIconPos(0) "Left" to cmdIconPos(4) "Center".
    const char* tips[] = {"Left", "Top", "Right", "Bottom", "Center"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "cmdIconPos(" + std::to_string(i) + ")";
        EXPECT_EQ(Hosted(form, name.c_str()).Extender().ToolTipText(), tips[i]);
    }
    // Ten effects, numbered 0 to 9, with the list starting on "0 - None".
    auto* effect = static_cast<QComboBox*>(form.Control("cboIconEffect"));
    EXPECT_EQ(effect->count(), 10);
    EXPECT_EQ(effect->itemText(9), "9 - Reflect");
    EXPECT_EQ(effect->currentText(), "0 - None");
    auto* target = static_cast<QComboBox*>(form.Control("cboTarget"));
    EXPECT_EQ(target->count(), 4);
    EXPECT_EQ(target->currentText(), "");
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control("txtLink"))->text(), "#");
    // The texture alpha slider runs from 1 at the bottom to 255 at the top and starts at 60.
    auto& alpha = static_cast<controls::NimbiScrollerV&>(Hosted(form, "nsvTextureAlpha"));
    EXPECT_EQ(alpha.ValueBottom(), 1);
    EXPECT_EQ(alpha.ValueTop(), 255);
    EXPECT_EQ(alpha.Value(), 60);
    for (const char* box : {"txtIconSize", "txtTextureAlpha"}) {
        auto* edit = static_cast<QLineEdit*>(form.Control(box));
        EXPECT_EQ(edit->maxLength(), 4) << box;
        // A context-menu event at (5, 5) must count as handled by each four-character box;
        // sendEvent returns what the widget's event handler returned.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                               edit->mapToGlobal(QPoint(5, 5)));
        EXPECT_TRUE(QApplication::sendEvent(edit, &menu)) << box;
    }

    // The three panels side by side: the preview with the Home icon, the placeholder texture.
    const QImage icon = zx::test::SettledPicture(*form.Control("nfPanelIcon"));
    const QImage texture = zx::test::SettledPicture(*form.Control("nfPanelTexture"));
    const QImage link = zx::test::SettledPicture(*form.Control("nfPanelLink"));
    // The icon panel goes on the left, and the link panel on the right with the texture panel 4
    // pixels below it; panels of 211 x 187, 303 x 105 and 151 x 105, as in the normal layout,
    // would give a 518 x 214 sheet.
    QImage sheet(icon.width() + 4 + link.width(),
                 std::max(icon.height(), link.height() + 4 + texture.height()),
                 QImage::Format_RGB32);
    // The grey shows in the 4-pixel gaps and wherever the smaller panels leave the sheet
    // uncovered.
    sheet.fill(QColor(0x80, 0x80, 0x80));
    {
        QPainter painter(&sheet);
        painter.drawImage(0, 0, icon);
        painter.drawImage(icon.width() + 4, 0, link);
        painter.drawImage(icon.width() + 4, link.height() + 4, texture);
    }
    zx::test::RgbaImage picture;
    picture.width = sheet.width();
    picture.height = sheet.height();
    // The buffer holds four bytes per pixel, sized in std::size_t; each pixel is copied as red,
    // green and blue plus an opaque alpha, whatever QRgb's own byte order.
    picture.pixels.resize(std::size_t(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const QRgb p = sheet.pixel(x, y);
            std::uint8_t* q = picture.at(x, y);
            q[0] = std::uint8_t(qRed(p));
            q[1] = std::uint8_t(qGreen(p));
            q[2] = std::uint8_t(qBlue(p));
            q[3] = 255;
        }
    // The sheet is compared with the stored "icon_texture_link_panels" picture within a tolerance
    // of 8.
    EXPECT_GOLDEN("icon_texture_link_panels", picture, {.tolerance = 8});
}

TEST(Form1IconPanels, ClickingThePreviewsAsksForAPictureAndCancelChangesNothing) {
    // Two empty answers cancel both dialogs: first the texture one, then the icon one, in the
    // order of the clicks below.
    shell::ScriptedShell shell({"", ""});
    Form1 form;
    const std::string texturePath = form.document().State().TexturePath;
    const auto placeholder = form.panels().imgTexture.Picture();
    Click(form.Control("imgTexture"), QPoint(30, 20));
    Click(form.Control("cmdIcon"), QPoint(45, 40));
    const auto asked = shell.dialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Select a Texture Image to Open");
    EXPECT_EQ(asked[1].title, "Select an Icon Image to Open");
    for (const auto& request : asked)
        EXPECT_NE(request.owner, kernel::HWND(0));
    // After the cancels, the texture path and the placeholder picture are as they were.
    EXPECT_EQ(form.document().State().TexturePath, texturePath);
    EXPECT_EQ(form.panels().imgTexture.Picture(), placeholder);
}

TEST(Form1IconPanels, TheEffectListDropsTypedKeysAndDeleteClearsItToEffectZero) {
    Form1 form;
    auto* effect = static_cast<QComboBox*>(form.Control("cboIconEffect"));
    // This first pick starts a gesture with its snapshot; the reading taken after it lets the
    // Delete below show that it joins that same gesture.
    effect->setCurrentIndex(3);
    EXPECT_EQ(form.document().WB(0).IconEffect(), 3);
    const int snapshots = Snapshots(form);
    // Letters, digits and Backspace are all dropped, so the text stays on the picked entry after
    // each one.
    for (auto [key, text] : {std::pair{Qt::Key_A, QString("a")}, std::pair{Qt::Key_5, QString("5")},
                             std::pair{Qt::Key_Backspace, QString("\b")}}) {
        Key(effect, key, text);
        EXPECT_EQ(effect->currentText(), "3 - DarkToBright");
    }
    // With the whole text selected, Delete is the key that edits it, and the empty text reads as
    // effect 0.
    effect->lineEdit()->selectAll();
    Key(effect, Qt::Key_Delete, "\x7f");
    EXPECT_EQ(effect->currentText(), "");
    EXPECT_EQ(form.document().WB(0).IconEffect(), 0);
    EXPECT_EQ(Snapshots(form), snapshots);  // the same gesture as the pick before it
    // Losing focus closes the gesture, so the index-8 pick takes the one new snapshot.
    LoseFocus(effect);
    effect->setCurrentIndex(8);
    EXPECT_EQ(form.document().WB(0).IconEffect(), 8);
    EXPECT_EQ(Snapshots(form), snapshots + 1);
}

TEST(Form1IconPanels, ATypedTargetReachesTheButtonAndEnterEndsItsGesture) {
    Form1 form;
    auto* target = static_cast<QComboBox*>(form.Control("cboTarget"));
    const int snapshots = Snapshots(form);
    // The first typed key opens a gesture with one snapshot, and the second key joins it.
    Key(target, Qt::Key_Underscore, "_");
    Key(target, Qt::Key_M, "m");
    EXPECT_EQ(form.document().WB(0).WebTarget(), "_m");
    EXPECT_EQ(Snapshots(form), snapshots + 1);
    // Enter ends the gesture without adding the typed text as an entry, so the "e" after it
    // snapshots again.
    Key(target, Qt::Key_Return, "\r");
    EXPECT_EQ(target->count(), 4);  // nothing added to the list
    EXPECT_EQ(Snapshots(form), snapshots + 1);
    Key(target, Qt::Key_E, "e");
    EXPECT_EQ(form.document().WB(0).WebTarget(), "_me");
    EXPECT_EQ(Snapshots(form), snapshots + 2);

    // The link box takes no snapshot: typing "p" over the selected "#" only writes the address.
    auto* link = static_cast<QLineEdit*>(form.Control("txtLink"));
    link->selectAll();
    Key(link, Qt::Key_P, "p");
    EXPECT_EQ(form.document().WB(0).WebLink(), "p");
    EXPECT_EQ(Snapshots(form), snapshots + 2);
}

}  // namespace
}  // namespace zx::designer

#include <QFileDialog>
#include <QTimer>

#include "platform/qt/shell_handlers.h"

namespace zx::designer {
namespace {

// The icon and texture dialogs start at the last file chosen: the real dialog opens its folder
// with that file selected, and a folder opens as itself.
TEST(Form1IconPanels, TheRealDialogStartsInTheFolderOfALastChosenFile) {
    const std::filesystem::path icons = zx::test::sourceDir() / "data" / "Icons";
    struct Case {
        std::filesystem::path start;
        const char* selected;
    };
    // A file as the start opens its folder with that file selected; a folder as the start opens as
    // itself, and its selection is not checked.
    for (const Case& c : {Case{icons / "Home.png", "Home.png"}, Case{icons, nullptr}}) {
        QString shownDir, selected;
        // The zero-delay timer fires once the modal dialog's event loop runs; it records the
        // folder shown and the first selected file's name, then rejects, so QtFileDialog returns
        // an empty string. If no QFileDialog is the active modal widget, shownDir stays empty and
        // the folder check fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shownDir = dialog->directory().absolutePath();
            selected = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        });
        shell::FileDialogRequest request;
        request.title = "Select an Icon Image to Open";
        request.initialDir = c.start.string();
        request.filters = {{"Image Files", "*.png"}};
        EXPECT_EQ(qt::QtFileDialog(request), "");
        EXPECT_EQ(shownDir.toStdString(), icons.string()) << c.start;
        if (c.selected) {
            EXPECT_EQ(selected.toStdString(), c.selected);
        }
    }
}

}  // namespace
}  // namespace zx::designer
