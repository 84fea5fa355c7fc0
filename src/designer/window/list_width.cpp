#include "designer/window/list_width.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>

namespace zx::designer {

namespace {

void fit(QComboBox* box) {
    QAbstractItemView* view = box->view();
    // The delegate's width for an entry already holds its text margins.
    int width = view->sizeHintForColumn(box->modelColumn()) + 2 * view->frameWidth();
    if (box->count() > box->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                            view->verticalScrollBar());
    // The open list takes at least the box's width by itself.
    view->setMinimumWidth(width);
}

}  // namespace

void WidenListToEntries(QComboBox* box) {
    fit(box);
    QAbstractItemModel* model = box->model();
    const auto refit = [box] { fit(box); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
}

}  // namespace zx::designer
