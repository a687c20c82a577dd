// The data grid: a read-only table view of a data source's data set, with the grid kit's look
// (bold column titles, an indicator column marking the current row, column and row lines, title
// click and hot-tracked titles). Rows are read as the user scrolls, one screen at a time.
//
// The grid's current row is the data set's current row, both ways. Its columns are made anew
// each time the data set opens, one per field, in field order; a column can be hidden. The
// selected column is the column of the current cell. Double click, title click and keys reach the
// bound handlers through the application object.
//
// When the data set opens, each column is made as wide as its title and the values of the first
// screen (the rows read for it, never more), up to a cap; a longer value is cut. Ctrl+End goes to
// the last row of the result, reading the rest of it, and Ctrl+Home to the first; the scroll bar
// always spans the rows read.
#pragma once

#include <QString>
#include <QTableView>
#include <functional>

#include "platform/db/data_source.h"
#include "platform/ui/events.h"

namespace kavro::platform {

class TDBGridModel;

// One column of the grid, as handlers see it.
struct TColumn {
    int Index = -1;     // position among all columns, hidden ones included
    QString FieldName;  // the field it shows
    QString Title;      // its title text
    bool Visible = true;
};

using TDBGridClickEvent = std::function<void(const TColumn& column)>;

// Who gives the columns their widths: the grid, from the titles and the first screen of rows at
// each opening, or the grid's owner (declared widths, columns sharing the width).
enum class TColumnSizing { FirstScreen, Owner };

class TDBGrid : public QTableView {
    Q_OBJECT

  public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    // The open data set shown, or nullptr.
    TDataSet* DataSet() const;

    int ColumnCount() const;
    // Raises std::out_of_range for an index outside the columns.
    TColumn Columns(int index) const;
    void SetColumnVisible(int index, bool visible);
    // Hides every column whose field name equals `fieldName` without regard to case.
    void HideFieldColumns(const QString& fieldName);

    // The selected column (index among all columns), or -1 without columns. Selecting a hidden
    // column selects the next visible one to its right, if any.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    // Rows one screen of the grid shows, the last one maybe in part; the grid reads one more than
    // this at a time.
    int VisibleRowCount() const;

    TColumnSizing ColumnSizing() const { return sizing_; }
    void SetColumnSizing(TColumnSizing sizing);
    // The widest the grid makes a column for its values (pixels); a title is always shown whole.
    int ColumnWidthCap() const;

    TNotifyEvent OnDblClick;
    TDBGridClickEvent OnTitleClick;
    // As on an edit box: setting the key to 0, or the character to QChar(), swallows it.
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void FollowDataSet(int row);
    void UpdateFetchBatch();
    void CheckIndex(int index) const;
    // Ctrl+Home and Ctrl+End: the first and the last row of the result. False for other keys.
    bool MoveToEnd(const QKeyEvent& event);
    // Sizes the columns again while the first screen of an opening is still coming in.
    void FitFirstScreen();
    int ColumnWidthFor(int column, int rows) const;

    TDBGridModel* model_;
    int selectedColumn_ = 0;  // kept while rows come and go
    bool following_ = false;  // the view moves because the data set moved
    TColumnSizing sizing_ = TColumnSizing::FirstScreen;
    bool fitPending_ = false;  // the first screen since the last opening is not all sized yet
};

}  // namespace kavro::platform
