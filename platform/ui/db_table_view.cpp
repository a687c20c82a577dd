/*
 * Paints the table view's cells and ticks its check box column. The delegate asks the view for
 * each cell's colours through CellColors and draws the check field as a centred box read from
 * Checked. On a click or Space it writes the opposite value through SetChecked into the data set's
 * fetched rows. ApplyColumnSizes sets the title sizing modes and pins the check column to a fixed
 * width; it runs at construction, on every model reset and whenever the check field or fit mode
 * changes.
 */
#include "platform/ui/db_table_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/db/dataset.h"
#include "platform/ui/events.h"

namespace kavro::platform {

namespace {

// Width of the check box column, and also the least width any column may be given.
constexpr int kCheckColumnWidth = 41;

}  // namespace

// Paints every cell in the colours the view gives it, the check box column as a centred box, and
// turns clicks and Space on that box into ticks.
class TTableViewDelegate : public QStyledItemDelegate {
  public:
    explicit TTableViewDelegate(TDBTableView& view) : QStyledItemDelegate(&view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TCellColors colors = view_.CellColors(index.row(), index.column());
        painter->save();
        painter->fillRect(option.rect, colors.Background);
        if (index.column() == view_.CheckField()) {
            QStyleOptionButton box;
            const QSize size = BoxSize();
            // Centres the box. A cell 41 pixels wide starting at x 0 has its centre at 20, so a
            // 13-pixel box starts at 14.
            box.rect =
                QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
            box.state = QStyle::State_Enabled |
                        (view_.Checked(index.row()) ? QStyle::State_On : QStyle::State_Off);
            view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, &view_);
        } else {
            QStyleOptionViewItem item = option;
            initStyleOption(&item, index);
            // Text takes the colour from CellColors, not the style's, so a handler's choice also
            // holds on the current row.
            painter->setPen(colors.Text);
            painter->setFont(item.font);
            const QRect text = option.rect.adjusted(2, 0, -2, 0);
            painter->drawText(text, int(item.displayAlignment),
                              item.fontMetrics.elidedText(item.text, Qt::ElideRight, text.width()));
        }
        painter->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (index.column() != view_.CheckField()) {
            return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonDblClick:
                // The release after a double click is no second tick.
                skipRelease_ = true;
                return false;
            case QEvent::MouseButtonRelease: {
                // Reads and clears the flag in one step, so only the first release after a double
                // click is swallowed.
                if (std::exchange(skipRelease_, false)) {
                    return true;
                }
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // A release of another button, or one outside the cell, is left to the view.
                if (mouse->button() != Qt::LeftButton ||
                    !option.rect.contains(mouse->position().toPoint())) {
                    return false;
                }
                Toggle(index.row());
                return true;
            }
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
                    Toggle(index.row());
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

  private:
    QSize BoxSize() const {
        const int side = view_.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view_);
        return {side, side};
    }
    void Toggle(int row) const {
        Dispatch(&view_, [&] { view_.SetChecked(row, !view_.Checked(row)); });
    }

    TDBTableView& view_;
    bool skipRelease_ = false;
};

TDBTableView::TDBTableView(QWidget* parent) : TDBGrid(parent) {
    setItemDelegate(new TTableViewDelegate(*this));
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumSectionSize(kCheckColumnWidth);
    // Columns are made anew at every opening: size them again once they exist.
    connect(model(), &QAbstractItemModel::modelReset, this, &TDBTableView::ApplyColumnSizes);
    // Sizes the columns that already exist; later openings are caught by the reset signal.
    ApplyColumnSizes();
}

void TDBTableView::SetCheckField(int field) {
    checkField_ = field;
    ApplyColumnSizes();
    viewport()->update();
}

bool TDBTableView::Checked(int row) const {
    const TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || checkField_ < 0 || checkField_ >= dataSet->FieldCount() || row < 0 ||
        row >= dataSet->FetchedCount()) {
        return false;
    }
    // Only a value whose text is "1" counts as ticked. Rows outside those read, or no check field,
    // read as unticked.
    return dataSet->FetchedValue(row, checkField_).ToString() == QLatin1String("1");
}

void TDBTableView::SetChecked(int row, bool checked) {
    TDataSet* dataSet = DataSet();
    // Precondition: a data set is present and a check field is set.
    Q_ASSERT(dataSet != nullptr && checkField_ >= 0);
    dataSet->SetFetchedValue(row, checkField_, Variant(checked ? 1 : 0));
    viewport()->update();
}

void TDBTableView::SetFitContents(bool fit) {
    fitContents_ = fit;
    ApplyColumnSizes();
}

void TDBTableView::ApplyColumnSizes() {
    QHeaderView* titles = horizontalHeader();
    // Sized to their contents as the data grid sizes its columns: from the first screen of rows.
    titles->setSectionResizeMode(fitContents_ ? QHeaderView::Interactive : QHeaderView::Stretch);
    SetColumnSizing(fitContents_ ? TColumnSizing::FirstScreen : TColumnSizing::Owner);
    // Before the data set opens there may be no column at the check index yet; the next model
    // reset sizes it.
    if (checkField_ >= 0 && checkField_ < titles->count()) {
        titles->setSectionResizeMode(checkField_, QHeaderView::Fixed);
        titles->resizeSection(checkField_, kCheckColumnWidth);
    }
}

TCellColors TDBTableView::CellColors(int row, int column) const {
    const TDataSet* dataSet = DataSet();
    // RecNo counts from 1 and rows from 0, so record 3 highlights row 2.
    const bool selected = dataSet != nullptr && dataSet->RecNo() - 1 == row;
    TCellColors colors = selected ? TCellColors{Qt::white, palette().color(QPalette::Highlight)}
                                  : TCellColors{Qt::black, Qt::white};
    if (OnCustomDrawCell) {
        // The handler runs last and may overwrite both colours, knowing whether the row is the
        // current one.
        OnCustomDrawCell(TCustomDrawCell{row, column, selected}, colors);
    }
    return colors;
}

}  // namespace kavro::platform
