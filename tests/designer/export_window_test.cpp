// The export panel and the busy banner in the real window on Qt's offscreen platform: the
// panel's widgets on their models, the format box that takes no typed key, and an export during
// which clicks on the window reach nothing but the banner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

#include "common/golden.h"
#include "common/qt/qt_input.h"
#include "common/scratch_folder.h"
#include "designer/window/form1.h"
#include "platform/kernel/message_box.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

using zx::test::Click;

TEST(ExportWindow, ThePanelShowsItsModelsAndTheFormatBoxTakesNoTypedKey) {
    Form1 form;
    auto* format = qobject_cast<QComboBox*>(form.Control("cboExportFormat"));
    ASSERT_TRUE(format);
    ASSERT_EQ(format->count(), 6);
    EXPECT_EQ(format->itemText(0), "BMP (*.bmp)");
    EXPECT_EQ(format->itemText(5), "All Formats");
    EXPECT_EQ(format->currentText(), "JPG (*.jpg)");
    for (const char* name : {"chkTransparent", "chkNormal", "chkOver", "chkDown"})
        EXPECT_TRUE(qobject_cast<QCheckBox*>(form.Control(name))->isChecked()) << name;
    EXPECT_EQ(qobject_cast<QLabel*>(form.Control("lblImageFormat"))->text(), "Image Format");
    EXPECT_EQ(qobject_cast<QLabel*>(form.Control("lblExportFolder"))->text(), "Export Folder");

    // A typed key is dropped, after a snapshot.
    const int top = form.document().Ring().Top();
    form.document().State().ProjectSaved = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(format->lineEdit(), &key);
    EXPECT_EQ(format->currentText(), "JPG (*.jpg)");
    EXPECT_EQ(form.panels().cboExportFormat.Text(), "JPG (*.jpg)");
    EXPECT_EQ(form.document().Ring().Top(), top + 1);
    EXPECT_FALSE(form.document().State().ProjectSaved);

    // A choice from the list reaches the model; a click on a box too.
    format->setCurrentIndex(5);
    emit format->activated(5);
    EXPECT_EQ(form.panels().cboExportFormat.Text(), "All Formats");
    qobject_cast<QCheckBox*>(form.Control("chkOver"))->click();
    EXPECT_EQ(form.panels().chkOver.Value(), 0);
    auto* folder = qobject_cast<QLineEdit*>(form.Control("txtExportFolder"));
    folder->setText("/some/folder");
    EXPECT_EQ(form.panels().txtExportFolder.Text(), "/some/folder");
}

TEST(ExportWindow, WhileAnExportRunsClicksOnRemoveDoNothingAndTheBannerShows) {
    zx::test::ScratchFolder scratch("export_window");
    Form1 form;
    form.show();
    Document& doc = form.document();
    doc.cmdAdd_Click();
    doc.cmdAdd_Click();
    doc.CaptureButtons();
    ASSERT_EQ(doc.State().ButtonCount, 3);
    form.panels().txtExportFolder.SetText(scratch.dir().string());
    form.panels().cboExportFormat.SetText("PNG (*.png)");

    QWidget* remove = form.Control("cmdRemove");
    QWidget* banner = form.Control("nfBusy");
    bool ran = false, bannerShown = false;
    QString caption;
    // Runs from the loop's first yield: the user clicks Remove twice and tries to close.
    QTimer::singleShot(0, &form, [&] {
        ran = true;
        bannerShown = banner->isVisible();
        caption = qobject_cast<QLabel*>(form.Control("lblBusy"))->text();
        Click(remove, QPoint(10, 10));
        Click(remove, QPoint(10, 10));
        form.close();
    });
    doc.cmdExport_Click();

    EXPECT_TRUE(ran);
    EXPECT_TRUE(bannerShown);
    EXPECT_EQ(caption, "Preparing...");
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(banner->isVisible());
    doc.CaptureButtons();
    EXPECT_EQ(doc.State().ButtonCount, 3);
    EXPECT_EQ(zx::test::FilesIn(scratch.dir()).size(), 9u);

    // Afterwards the same click removes a button.
    Click(remove, QPoint(10, 10));
    doc.CaptureButtons();
    EXPECT_EQ(doc.State().ButtonCount, 2);
}

// What waits for the end of a block (a drop, an answer of the web site) runs from the message
// loop once the handler that held the block has returned, not inside it, and not while a message
// is open: a box runs the loop until it is answered (as the export's message of its failures
// does right after its block), and what runs from there must not open a second box over it. A
// block begun before then keeps it again.
TEST(ExportWindow, AStepKeptForTheEndOfABlockWaitsForTheHandlerAndItsMessage) {
    Form1 form;
    InputGate& gate = form.document().exportParts.Gate();
    const auto pump = [](int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    std::vector<std::string> ran;
    bool boxOpen = false;
    const kernel::MessageBoxHandler previous =
        kernel::SetMessageBoxHandler([&](const kernel::MessageBoxRequest& request) {
            boxOpen = true;
            // A step asked for while the box is open waits too, though input is free.
            if (request.text == "failures") gate.WhenFree([&] { ran.push_back("from the box"); });
            pump(100);
            boxOpen = false;
            return kernel::IDOK;
        });
    const auto step = [&](const char* name) {
        return [&, name] { ran.push_back(boxOpen ? std::string(name) + " inside the box" : name); };
    };
    {
        ProgramInputBlock block(gate);
        gate.WhenFree(step("kept"));
    }
    {
        ProgramInputBlock again(gate);
        pump(50);
        EXPECT_TRUE(ran.empty());
    }
    kernel::MessageBox(0, "failures", "Export", kernel::MB_OK);
    EXPECT_TRUE(ran.empty());  // this handler has not returned yet
    pump(100);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "from the box"}));
    // Input free and no box open: at once.
    gate.WhenFree(step("free"));
    EXPECT_EQ(ran.back(), "free");
    kernel::SetMessageBoxHandler(previous);
}

TEST(ExportWindow, TheBannerShowsItsPictureTheCountAndTheBar) {
    zx::test::ScratchFolder scratch("export_banner");
    Form1 form;
    form.show();
    Document& doc = form.document();
    doc.cmdAdd_Click();
    doc.cmdAdd_Click();
    form.panels().txtExportFolder.SetText(scratch.dir().string());
    form.panels().cboExportFormat.SetText("BMP (*.bmp)");
    QWidget* banner = form.Control("nfBusy");
    auto* label = qobject_cast<QLabel*>(form.Control("lblBusy"));
    QImage shot;
    // At the yield before the third button: two of three done.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shot.isNull() && label->text() == "Exporting Button 2 of 3")
            shot = banner->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    });
    poll.start(0);
    doc.cmdExport_Click();
    poll.stop();
    ASSERT_FALSE(shot.isNull());
    zx::test::RgbaImage picture;
    picture.width = shot.width();
    picture.height = shot.height();
    picture.pixels.resize(std::size_t(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.at(0, y), shot.constScanLine(y), std::size_t(picture.width) * 4);
    EXPECT_GOLDEN("export_busy_banner", picture);
}

}  // namespace
}  // namespace zx::designer
