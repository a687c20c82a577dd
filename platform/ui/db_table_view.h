// The grid kit's table view: the data grid with centred titles, an optional check box column over
// a 0/1 field, cell colours chosen by a handler as each cell is painted, and columns either sized
// to their contents or sharing the grid's width.
//
// A tick changes the field in the data set's own copy of the rows only (never in the database):
// the ticked rows are the several rows the user selected, and they go when the data set closes.
#pragma once

#include <QColor>
#include <functional>

#include "platform/ui/db_grid.h"

namespace kavro::platform {

// One cell about to be painted, as the handler sees it.
struct TCustomDrawCell {
    int Row = -1;           // counted from 0 over the rows read
    int Column = -1;        // field index
    bool Selected = false;  // the cell's row is the current (highlighted) row
};

// The colours a cell is painted with; the handler may change both.
struct TCellColors {
    QColor Text;
    QColor Background;
};

using TCustomDrawCellEvent = std::function<void(const TCustomDrawCell& cell, TCellColors& colors)>;

class TDBTableView : public TDBGrid {
    Q_OBJECT

  public:
    explicit TDBTableView(QWidget* parent = nullptr);

    // The field shown as a check box column ("1" ticked, "0" not), or -1 for none. The check box
    // column is the only one the user can change: a click on its box or Space on it toggles it.
    int CheckField() const { return checkField_; }
    void SetCheckField(int field);
    bool Checked(int row) const;
    // Ticks or unticks a row read so far; the change stays in the data set's copy.
    void SetChecked(int row, bool checked);

    // Columns sized to their contents, as far as the first screen shows them (true), or sharing
    // the grid's width (false).
    void SetFitContents(bool fit);
    bool FitContents() const { return fitContents_; }

    // The colours of a cell: the handler's choice over the grid's default (white text on the
    // highlight of the current row, black on white elsewhere).
    TCellColors CellColors(int row, int column) const;

    TCustomDrawCellEvent OnCustomDrawCell;

  private:
    friend class TTableViewDelegate;
    void ApplyColumnSizes();

    int checkField_ = -1;
    bool fitContents_ = false;
};

}  // namespace kavro::platform
