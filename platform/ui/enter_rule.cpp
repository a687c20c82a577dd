/*
 * Applies the Enter rule by looking at the form's focused control, checked in order as a grid kit
 * site, a table view, a memo or anything else. In a plain table view Enter only moves the current
 * column. Elsewhere the key is cleared and the form moves the focus on.
 */
#include "platform/ui/enter_rule.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_site.h"

namespace kavro::platform {

namespace {

// The next visible column to the right of `column`, or the first column past the last one.
int NextColumn(const QTableView& grid, int column, int count) {
    int next = column + 1;
    while (next < count && grid.isColumnHidden(next)) {
        ++next;
    }
    // With 4 columns and column 3 current, next is 4 and the result wraps to 0. A hidden column 1
    // between 0 and 2 is jumped over.
    return next < count ? next : 0;
}

void MoveToNextColumn(QTableView& grid) {
    // A data grid keeps its own column count and selected column, so those are used rather than
    // the model's.
    if (auto* dbGrid = qobject_cast<TDBGrid*>(&grid)) {
        const int count = dbGrid->ColumnCount();
        if (count > 0) {
            dbGrid->SetSelectedIndex(NextColumn(grid, dbGrid->SelectedIndex(), count));
        }
        return;
    }
    QAbstractItemModel* model = grid.model();
    if (model == nullptr || model->columnCount() == 0) {
        return;
    }
    const QModelIndex current = grid.currentIndex();
    // With no current cell, the move lands on row 0, column 0.
    const int row = current.isValid() ? current.row() : 0;
    const int column =
        current.isValid() ? NextColumn(grid, current.column(), model->columnCount()) : 0;
    grid.setCurrentIndex(model->index(row, column));
}

bool IsMemo(const QWidget* control) {
    return qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
           qobject_cast<const QTextEdit*>(control) != nullptr;
}

}  // namespace

void ApplyEnterRule(TForm& form, QChar& key, TGridSiteEnter site) {
    if (key != QChar(u'\r')) {
        return;
    }
    QWidget* focused = form.ActiveControl();
    const bool gridSite = qobject_cast<TcxGridSite*>(focused) != nullptr;
    if (gridSite && site == TGridSiteEnter::KeepsKey) {
        return;  // the kit's grid handles Enter itself
    }
    auto* grid = qobject_cast<QTableView*>(focused);
    // A grid site is excluded here, so with MovesOn it falls through to the last case even when it
    // is a table view.
    if (grid != nullptr && !gridSite) {
        MoveToNextColumn(*grid);
        return;  // the grid gets the Enter as well
    }
    if (IsMemo(focused)) {
        return;  // a new line
    }
    // Clearing the key swallows the Enter; with no focused control this is the case taken.
    key = QChar();
    form.SelectNextControl();
}

}  // namespace kavro::platform
