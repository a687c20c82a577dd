/*
 * Implements a table view that shows a data set's fields through a TcxGridSite in the order,
 * captions and widths of the columns declared on it, with an optional footer row that can show the
 * fetched record count under one column. SiteColumn matches a column to a grid section by field
 * name. Arrange applies the columns whenever one is added or the site's model resets, and reads
 * every row first so that the count is complete. The footer repaints on header and scroll changes
 * and asks the view for the text of each cell.
 */
#include "platform/ui/grid_table_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/core/format_float.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace kavro::platform {

// The footer row: one cell per visible column, aligned with the columns as they are resized,
// moved and scrolled.
class TcxGridFooter : public QWidget {
  public:
    TcxGridFooter(TcxGridDBTableView& view, TcxGridSite& site)
        : QWidget(&view), view_(view), site_(site) {
        // One line of text plus 8 pixels of padding.
        setFixedHeight(fontMetrics().height() + 8);
        QHeaderView* header = site.horizontalHeader();
        // Cell positions come from the header, so each resize, move or scroll repaints the footer.
        connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
        connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
        connect(site.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const QHeaderView* header = site_.horizontalHeader();
        // Section positions are relative to the cells' viewport, which starts after the frame and
        // the row header. Example: a frame of 1 and a row header 20 wide put a section at viewport
        // position 0 at x 21.
        const int left = site_.frameWidth() + site_.verticalHeader()->width();
        for (const TcxGridDBColumn* column : view_.Columns()) {
            const int section = view_.SiteColumn(*column);
            // Columns without a matching field and hidden sections get no cell.
            if (section < 0 || header->isSectionHidden(section)) {
                continue;
            }
            const QRect cell(left + header->sectionViewportPosition(section), 1,
                             header->sectionSize(section), height() - 2);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             view_.FooterText(*column));
        }
    }

  private:
    TcxGridDBTableView& view_;
    TcxGridSite& site_;
};

TcxGridDBColumn::TcxGridDBColumn(QObject* view, const QString& name, const QString& fieldName,
                                 const QString& caption, int width)
    : QObject(view), fieldName_(fieldName), caption_(caption), width_(width) {
    // The view is the column's Qt parent, so the view owns its columns.
    setObjectName(name);
}

TcxGridDBTableView::TcxGridDBTableView(QWidget* parent)
    : QFrame(parent), site_(new TcxGridSite(this)), footer_(new TcxGridFooter(*this, *site_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(site_);
    layout->addWidget(footer_);
    // The footer stays hidden until SetFooterVisible shows it.
    footer_->hide();
    site_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The last section stretches, so the grid's width is filled whatever the declared widths.
    site_->horizontalHeader()->setStretchLastSection(true);
    site_->SetColumnSizing(TColumnSizing::Owner);  // the declared widths
    // The model makes its columns anew whenever the data set opens or closes; the layout follows.
    connect(site_->model(), &QAbstractItemModel::modelReset, this, &TcxGridDBTableView::Arrange);
}

TcxGridDBTableView::~TcxGridDBTableView() = default;

void TcxGridDBTableView::SetDataSource(TDataSource* source) {
    site_->SetDataSource(source);
}

TcxGridDBColumn* TcxGridDBTableView::CreateColumn(const QString& name, const QString& fieldName,
                                                  const QString& caption, int width) {
    auto* column = new TcxGridDBColumn(this, name, fieldName, caption, width);
    columns_.push_back(column);
    Arrange();
    return column;
}

int TcxGridDBTableView::SiteColumn(const TcxGridDBColumn& column) const {
    const TDataSet* dataSet = site_->DataSet();
    if (dataSet == nullptr) {
        return -1;
    }
    const TField* field = dataSet->FindField(column.FieldName());
    // The section is the field's index in the data set. It is -1 when there is no data set, no
    // field of that name, or an index beyond the site's columns.
    return field != nullptr && field->Index() < site_->ColumnCount() ? field->Index() : -1;
}

bool TcxGridDBTableView::FooterVisible() const {
    // isHidden, unlike isVisible, does not depend on whether the view itself is shown.
    return !footer_->isHidden();
}

void TcxGridDBTableView::SetFooterVisible(bool visible) {
    footer_->setVisible(visible);
}

void TcxGridDBTableView::SetFooterCount(TcxGridDBColumn* column, const QString& format) {
    countColumn_ = column;
    countFormat_ = format;
    footer_->update();
}

QString TcxGridDBTableView::FooterText(const TcxGridDBColumn& column) const {
    // Only the column chosen with SetFooterCount, and only while a data set is bound, shows text:
    // the record count formatted with countFormat_.
    if (&column != countColumn_.data() || site_->DataSet() == nullptr) {
        return {};
    }
    return FormatFloat(countFormat_, RecordCount());
}

int TcxGridDBTableView::RecordCount() const {
    const TDataSet* dataSet = site_->DataSet();
    // The fetched records, which after Arrange's fetching loop are every row the model read.
    return dataSet != nullptr ? dataSet->FetchedCount() : 0;
}

void TcxGridDBTableView::Arrange() {
    TDataSet* dataSet = site_->DataSet();
    // Without a data set there is nothing to arrange, and the footer repaints with no cells.
    if (dataSet == nullptr) {
        footer_->update();
        return;
    }
    // Every row, so that the count is the number of rows listed. The model reads them (a batch at
    // a time) and lists them; a failing read goes once to the application's handler, and the rows
    // read before it are listed.
    QAbstractItemModel& rows = *site_->model();
    // Ends when nothing is left to fetch or when a fetch added no rows, so a read that fails while
    // canFetchMore stays true cannot loop forever. Example: listed starts at -1 and 0 rows pass 0
    // > -1, so one fetch runs; if that fetch adds no rows, 0 > 0 fails and the loop ends.
    for (int listed = -1; rows.canFetchMore(QModelIndex()) && rows.rowCount() > listed;) {
        listed = rows.rowCount();
        rows.fetchMore(QModelIndex());
    }
    QHeaderView* header = site_->horizontalHeader();
    // SiteColumn only returns sections below ColumnCount, so each index into this vector is in
    // range.
    std::vector<bool> shown(std::size_t(site_->ColumnCount()), false);
    int position = 0;
    for (const TcxGridDBColumn* column : columns_) {
        const int section = SiteColumn(*column);
        if (section < 0) {
            continue;
        }
        shown[std::size_t(section)] = true;
        dataSet->Fields(section).SetDisplayLabel(column->Caption());
        // The declared columns take visual places 0, 1, 2 in declaration order. Example: columns
        // for fields 3 and then 1 put section 3 first and section 1 second.
        header->moveSection(header->visualIndex(section), position++);
        // A width of 0 or less keeps the site's own width.
        if (column->Width() > 0) {
            site_->setColumnWidth(section, column->Width());
        }
    }
    // With no declared columns every section keeps its visibility; with some, only matched fields
    // stay shown.
    if (!columns_.empty()) {
        for (int section = 0; section < site_->ColumnCount(); ++section) {
            site_->SetColumnVisible(section, shown[std::size_t(section)]);
        }
    }
    footer_->update();
}

}  // namespace kavro::platform
