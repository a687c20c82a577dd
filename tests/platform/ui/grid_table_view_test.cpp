// The grid kit's table view: declared columns in their order with their captions and widths, the
// data set's other fields hidden, every row read when the data set opens, and the footer's
// formatted row count following the data set.
#include <QHeaderView>
#include <memory>
#include <stdexcept>

#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/grid_table_view.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// Rows of four fields, in an order that differs from the view's columns; reading can be made to
// fail from a row on, as a broken cursor does.
class LedgerDataSet : public TDataSet {
  public:
    explicit LedgerDataSet(int rows) : rows_(rows) {}
    ~LedgerDataSet() override { Close(); }

    int failAtRow = -1;

  protected:
    std::vector<Column> OpenCursor() override {
        next_ = 0;
        return {{QStringLiteral("DESCRICAO"), TFieldType::String},
                {QStringLiteral("USUARIO"), TFieldType::String},
                {QStringLiteral("CHAVE"), TFieldType::Integer},
                {QStringLiteral("CODIGO_EMPRESA"), TFieldType::Integer}};
    }
    bool FetchRow(std::vector<Variant>& row) override {
        if (next_ >= rows_) {
            return false;
        }
        if (++next_ >= failAtRow && failAtRow > 0) {
            --next_;  // the cursor stays broken
            throw std::runtime_error("read failed");
        }
        row = {Variant(QStringLiteral("Row %1").arg(next_)), Variant(QStringLiteral("U")),
               Variant(next_ * 10), Variant(1)};
        return true;
    }
    void CloseCursor() noexcept override {}

  private:
    int rows_;
    int next_ = 0;
};

class GridTableView : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        saved_ = GlobalFormatSettings();
        GlobalFormatSettings().ThousandSeparator = QLatin1Char('.');
        view_ = std::make_unique<TcxGridDBTableView>();
        company_ =
            view_->CreateColumn(QStringLiteral("colEmpresa"), QStringLiteral("codigo_empresa"),
                                QStringLiteral("Empresa"), 76);
        key_ = view_->CreateColumn(QStringLiteral("colChave"), QStringLiteral("CHAVE"),
                                   QStringLiteral("Chave"), 69);
        missing_ = view_->CreateColumn(QStringLiteral("colFalta"), QStringLiteral("NAO_HA"),
                                       QStringLiteral("Falta"), 50);
        description_ =
            view_->CreateColumn(QStringLiteral("colDescricao"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("Descrição"), 0);
        view_->SetFooterVisible(true);
        view_->SetFooterCount(company_, QStringLiteral("Total:,0"));
        view_->SetDataSource(&source_);
        view_->resize(600, 300);
        view_->show();
    }
    void TearDown() override {
        view_.reset();
        data_.reset();
        GlobalFormatSettings() = saved_;
        UiTest::TearDown();
    }
    void Open(int rows, int failAtRow = -1) {
        data_ = std::make_unique<LedgerDataSet>(rows);
        data_->failAtRow = failAtRow;
        source_.SetDataSet(data_.get());
        data_->Open();
    }

    FormatSettings saved_;
    TDataSource source_;
    std::unique_ptr<LedgerDataSet> data_;
    std::unique_ptr<TcxGridDBTableView> view_;
    TcxGridDBColumn* company_ = nullptr;
    TcxGridDBColumn* key_ = nullptr;
    TcxGridDBColumn* missing_ = nullptr;
    TcxGridDBColumn* description_ = nullptr;
};

TEST_F(GridTableView, ShowsTheDeclaredColumnsInOrderWithCaptionsAndWidths) {
    Open(3);
    TcxGridSite& site = *view_->Site();
    const QHeaderView& header = *site.horizontalHeader();
    EXPECT_EQ(view_->SiteColumn(*company_), 3);
    EXPECT_EQ(view_->SiteColumn(*missing_), -1);
    struct Expected {
        TcxGridDBColumn* column;
        int visual;
        QString caption;
        int width;  // 0: not checked (takes the rest)
    };
    for (const Expected& e : {Expected{company_, 0, QStringLiteral("Empresa"), 76},
                              Expected{key_, 1, QStringLiteral("Chave"), 69},
                              Expected{description_, 2, QStringLiteral("Descrição"), 0}}) {
        const int section = view_->SiteColumn(*e.column);
        EXPECT_EQ(header.visualIndex(section), e.visual) << e.caption.toStdString();
        EXPECT_EQ(site.model()->headerData(section, Qt::Horizontal).toString(), e.caption);
        EXPECT_FALSE(header.isSectionHidden(section));
        if (e.width > 0) {
            EXPECT_EQ(header.sectionSize(section), e.width);
        }
    }
    // Fields without a column are not shown; the captions are centred.
    EXPECT_TRUE(header.isSectionHidden(1));
    EXPECT_EQ(header.defaultAlignment(), Qt::AlignCenter);
    // The last column takes the rest of the width.
    EXPECT_GT(header.sectionSize(view_->SiteColumn(*description_)), 69);
}

TEST_F(GridTableView, FooterCountsEveryRowWithTheFormatsSeparators) {
    EXPECT_EQ(view_->FooterText(*company_), QString());  // closed
    Open(1234);
    // Every row is read at once, so the count is the number of rows the grid lists.
    EXPECT_TRUE(data_->AllFetched());
    EXPECT_EQ(view_->RecordCount(), 1234);
    EXPECT_EQ(view_->FooterText(*company_), QStringLiteral("Total:1.234"));
    EXPECT_EQ(view_->FooterText(*key_), QString());
    QApplication::processEvents();
    EXPECT_EQ(view_->Site()->model()->rowCount(), 1234);

    // Opened again over fewer rows, and with none.
    data_->Close();
    EXPECT_EQ(view_->FooterText(*company_), QString());
    Open(2);
    EXPECT_EQ(view_->FooterText(*company_), QStringLiteral("Total:2"));
    Open(0);
    EXPECT_EQ(view_->FooterText(*company_), QStringLiteral("Total:0"));
    // A later opening lays the columns out again.
    EXPECT_TRUE(view_->Site()->horizontalHeader()->isSectionHidden(1));
}

TEST_F(GridTableView, AFailingReadReachesTheApplicationsHandlerAndListsWhatWasRead) {
    std::vector<std::string> errors;
    Application().OnException = [&](QObject*, const std::exception& e) {
        errors.push_back(e.what());
    };
    Open(10, 3);
    QApplication::processEvents();  // the view lays out and asks for rows: no second report
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "read failed");
    EXPECT_EQ(view_->FooterText(*company_), QStringLiteral("Total:2"));
}

}  // namespace
}  // namespace kavro::platform::test
