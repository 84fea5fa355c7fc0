// Every drop-down list of the main window shows its entries whole when it is open: each entry's
// text, with the margins the list's item painter keeps, fits the room the open list gives it,
// and the open list is never narrower than its box. The main window starts from the program's
// shipped folder, so the font list holds the fonts installed here (DejaVu Sans Condensed and
// DejaVu Serif Condensed among them) and the theme list the shipped theme sets.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QString>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <filesystem>

#include "designer/window/form1.h"
#include "platform/kernel/environment.h"

namespace zx::designer {
namespace {

// The program's shipped data as its program folder, for as long as it lives.
class ShippedData {
  public:
    ShippedData() { kernel::SetProgramFolder(std::filesystem::path(ZX_SOURCE_DIR) / "data"); }
    ~ShippedData() { kernel::SetProgramFolder({}); }
};

// Opens `box`'s list, checks every entry and closes it again.
void ExpectWholeEntries(QComboBox& box, const std::string& name) {
    box.showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = box.view();
    EXPECT_TRUE(view->isVisible()) << name;
    EXPECT_GE(view->window()->width(), box.width()) << name << ": the open list is narrower";
    // Room for the text as the item painter lays it out: the entry's rectangle in the visible
    // part of the list, less the painter's text margin on either side.
    const int room = view->viewport()->width();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int i = 0; i < box.count(); ++i) {
        const QModelIndex index = box.model()->index(i, box.modelColumn(), box.rootModelIndex());
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = QRect(0, 0, room, view->visualRect(index).height());
        option.text = box.itemText(i);
        option.font = view->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.textElideMode = view->textElideMode();
        const QRect textRect =
            view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        // What the painter shows: the text elided to its room.
        const QString shown = option.fontMetrics.elidedText(option.text, option.textElideMode,
                                                            textRect.width() - 2 * margin);
        EXPECT_EQ(shown.toStdString(), option.text.toStdString()) << name << ": cut";
    }
    box.hidePopup();
    QApplication::processEvents();
}

TEST(Lists, EveryEntryOfEveryOpenListShowsWhole) {
    ShippedData data;
    Form1 form;
    form.StartUp();
    form.show();
    QApplication::processEvents();
    // Names that differ only at their ends are among the fonts.
    auto* fonts = qobject_cast<QComboBox*>(form.Control("cboFonts"));
    ASSERT_TRUE(fonts);
    EXPECT_GE(fonts->findText("DejaVu Sans Condensed"), 0);
    EXPECT_GE(fonts->findText("DejaVu Serif Condensed"), 0);
    EXPECT_EQ(fonts->geometry(), QRect(58, 57, 134, 22));

    int lists = 0;
    for (const char* name : {"cboFonts", "cboFontSize", "cboIconEffect", "cboTarget", "cboThemes",
                             "cboExportFormat"}) {
        auto* box = qobject_cast<QComboBox*>(form.Control(name));
        ASSERT_TRUE(box) << name;
        EXPECT_GT(box->count(), 0) << name;
        const QRect place = box->geometry();
        ExpectWholeEntries(*box, name);
        EXPECT_EQ(box->geometry(), place) << name << ": the box itself keeps its place";
        ++lists;
    }
    // Every list of the window is among those checked.
    EXPECT_EQ(int(form.findChildren<QComboBox*>().size()), lists);
}

}  // namespace
}  // namespace zx::designer
