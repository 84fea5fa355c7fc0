// The theme panel in the window on Qt's offscreen platform, on the program's own data: the
// theme set list, the strip filled from "Standard", the designed first button, and every
// standard theme on three buttons of the canvas as one reviewed sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstring>
#include <filesystem>

#include "common/golden.h"
#include "common/qt/qt_input.h"
#include "common/qt/rgba_image.h"
#include "common/qt/settled_picture.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/themes/designed_button.h"
#include "designer/themes/theme_strip.h"
#include "designer/window/canvas_widget.h"
#include "designer/window/form1.h"
#include "platform/kernel/environment.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

using zx::test::Key;

// The program's shipped data as its program folder, for as long as it lives.
class ShippedData {
  public:
    ShippedData() { kernel::SetProgramFolder(std::filesystem::path(ZX_SOURCE_DIR) / "data"); }
    ~ShippedData() { kernel::SetProgramFolder({}); }
};

template <typename T>
T& Hosted(Form1& form, const std::string& name) {
    return *static_cast<T*>(static_cast<qt::ControlWidget*>(form.Control(name))->GetControl());
}

TEST(ThemesWindow, StartsWithTheStandardSetAndTheDesignedFirstButton) {
    ShippedData data;
    Form1 form;
    auto* list = static_cast<QComboBox*>(form.Control("cboThemes"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentText(), "Standard");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    EXPECT_EQ(items, (QStringList{"Glass", "Metal", "Standard"}));

    EXPECT_EQ(form.document().State().ThemeCount, 20);
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(Hosted<button::NimbiClick>(form, "ncTB(" + std::to_string(i) + ")")
                        .Extender()
                        .Visible())
            << i;
    EXPECT_FALSE(Hosted<button::NimbiClick>(form, "ncTB(0)").Extender().Visible());
    // 20 themes in a strip of 395 - 68 pixels.
    auto& slider = Hosted<controls::NimbiScrollerV>(form, "nsvThemes");
    EXPECT_EQ(form.Control("picThemes")->height(), 327);
    EXPECT_EQ(slider.ValueTop(), -5);
    EXPECT_EQ(slider.ValueBottom(), 20 * 45 + 5 - 327);
    EXPECT_EQ(form.Control("nsvThemes")->geometry(), QRect(120, 0, 15, 327));

    // WB(0) as designed, taken before the first snapshot: nothing to save yet.
    EXPECT_EQ(form.document().WB(0).SaveButtonSettings(), kDesignedButton);
    EXPECT_EQ(form.document().Ring().Slot(0).Settings.at(0), kDesignedButton);
    EXPECT_TRUE(form.document().State().ProjectSaved);
}

TEST(ThemesWindow, TheSetListTakesNoTypedKeyAndAPickLoadsTheSet) {
    ShippedData data;
    Form1 form;
    auto* list = static_cast<QComboBox*>(form.Control("cboThemes"));
    QLineEdit* edit = list->lineEdit();
    ASSERT_TRUE(edit);
    edit->setCursorPosition(0);
    Key(edit, Qt::Key_M, "M");
    Key(edit, Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(list->currentText(), "Standard");
    EXPECT_EQ(form.document().State().ThemeCount, 20);

    // Delete still deletes; what is left names no set, and the strip empties.
    Key(edit, Qt::Key_Delete, QString());
    EXPECT_EQ(list->currentText(), "tandard");
    EXPECT_FALSE(Hosted<button::NimbiClick>(form, "ncTB(1)").Extender().Visible());

    // A pick from the list loads that set.
    const int metal = list->findText("Metal");
    ASSERT_GE(metal, 0);
    list->setCurrentIndex(metal);
    emit list->activated(metal);
    EXPECT_EQ(form.themes().cboThemes.Text(), "Metal");
    EXPECT_EQ(form.document().State().ThemeCount, 20);
    EXPECT_TRUE(Hosted<button::NimbiClick>(form, "ncTB(1)").Extender().Visible());
}

// Each theme of the standard set given to three buttons under "All": the canvas's first row,
// two themes to a row of the sheet.
TEST(ThemesWindow, EveryStandardThemeOnThreeButtons) {
    ShippedData data;
    Form1 form;
    Document& document = form.document();
    document.cmdAdd_Click();
    document.cmdAdd_Click();
    document.picBack_Click();
    ASSERT_TRUE(document.State().selection.IsAll());
    ASSERT_EQ(document.State().ThemeCount, 20);

    constexpr int kCellWidth = 326, kCellHeight = 48, kPerRow = 2;
    QImage sheet(kPerRow * kCellWidth, 10 * kCellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    for (int i = 1; i <= 20; ++i) {
        const int top = document.Ring().Top();
        form.themes().ncTB_Click(i);
        EXPECT_EQ(document.Ring().Top(), top + 1) << i;
        const QImage row =
            zx::test::SettledPicture(form.canvas(), QRect(0, 0, kCellWidth, kCellHeight));
        QImage cell = row.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < kCellHeight; ++y)
            std::memcpy(sheet.scanLine(((i - 1) / kPerRow) * kCellHeight + y) +
                            ((i - 1) % kPerRow) * kCellWidth * 4,
                        cell.constScanLine(y), std::size_t(kCellWidth) * 4);
    }
    EXPECT_GOLDEN("themes_standard_on_three_buttons", zx::test::ToRgba(sheet),
                  zx::test::GoldenOptions{48});
}

}  // namespace
}  // namespace zx::designer
