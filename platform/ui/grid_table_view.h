// The grid kit's data-bound table view: the data grid with its columns declared in code (field,
// caption, width), shown in the declared order with centred captions, the data set's other fields
// hidden, and a footer row that can show the number of rows under a column. Unlike the plain
// data grid it reads every row when its data set opens, as the kit does, so the count is the
// number of rows listed.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/ui/grid_site.h"

namespace kavro::platform {

class TcxGridDBColumn : public QObject {
    Q_OBJECT

  public:
    TcxGridDBColumn(QObject* view, const QString& name, const QString& fieldName,
                    const QString& caption, int width);

    QString FieldName() const { return fieldName_; }
    QString Caption() const { return caption_; }
    // Pixels; 0 takes the width the columns before it leave (the last column only).
    int Width() const { return width_; }

  private:
    QString fieldName_;
    QString caption_;
    int width_;
};

class TcxGridFooter;

class TcxGridDBTableView : public QFrame {
    Q_OBJECT

  public:
    explicit TcxGridDBTableView(QWidget* parent = nullptr);
    ~TcxGridDBTableView() override;

    TcxGridSite* Site() const { return site_; }

    TDataSource* DataSource() const { return site_->DataSource(); }
    void SetDataSource(TDataSource* source);

    // Adds a column after the last one; the view owns it. Takes effect when the data set opens.
    TcxGridDBColumn* CreateColumn(const QString& name, const QString& fieldName,
                                  const QString& caption, int width);
    const std::vector<TcxGridDBColumn*>& Columns() const { return columns_; }
    // The grid column showing `column`, or -1 while the data set is closed or lacks its field.
    int SiteColumn(const TcxGridDBColumn& column) const;

    bool FooterVisible() const;
    void SetFooterVisible(bool visible);
    // The footer under `column` shows the number of rows, by a FormatFloat pattern ("Total:,0").
    void SetFooterCount(TcxGridDBColumn* column, const QString& format);
    // The footer text under `column`; empty where it shows nothing or the data set is closed.
    QString FooterText(const TcxGridDBColumn& column) const;

    // Rows of the open data set (all of them are read), 0 while it is closed.
    int RecordCount() const;

  private:
    // The data set (re)opened or closed: reads every row and lays the columns out.
    void Arrange();

    TcxGridSite* site_;
    TcxGridFooter* footer_;
    std::vector<TcxGridDBColumn*> columns_;
    QPointer<TcxGridDBColumn> countColumn_;
    QString countFormat_;
};

}  // namespace kavro::platform
