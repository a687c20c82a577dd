/*
 * Lays a report's data out into pages. RowReader gathers the fields that group breaks, data texts
 * and memos read from the report's own pipeline, and copies them into one Row per record. Pass
 * walks the rows: it finds the outermost group whose break value changed, closes groups innermost
 * first with the previous row, opens them outer to inner with the current row, sums calcs and
 * places the detail. Bands are measured and printed through band_row_, which FieldValue answers
 * from, while PageOutput moves each band's items to page coordinates. TppLayoutEngine::Run may
 * count pages first, then prints.
 */
#include "platform/report/layout/layout_engine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/db/field_names.h"
#include "platform/report/definition/memo.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/report_error.h"
#include "platform/report/definition/text_elements.h"
#include "platform/report/layout/print_context.h"
#include "platform/report/layout/text_measure.h"
#include "platform/report/pages/page_list.h"

namespace kavro::platform {

namespace {

// Bands that end within this much of the footer still fit (positions are sums of decimals).
constexpr double kFitTolerance = 1e-6;

using Row = std::vector<Variant>;

// The fields of the report's pipeline that the layout reads, read once per row into a Row.
class RowReader {
  public:
    // Fields are indexed in a fixed order: every group's break name first, then the fields of data
    // texts and memos in the bands Bands lists; a field's index is its position in every Row.
    RowReader(const TppReport& report, TppDataPipeline* pipeline) : pipeline_(pipeline) {
        for (TppGroup* group : report.Groups()) {
            Use(group->BreakName());
        }
        for (TppBand* band : Bands(report)) {
            for (TppComponent* element : band->Elements()) {
                if (auto* text = qobject_cast<TppDBText*>(element)) {
                    if (Reads(text->DataPipeline())) {
                        Use(text->DataField());
                    }
                } else if (auto* memo = qobject_cast<TppDBMemo*>(element)) {
                    if (Reads(memo->DataPipeline())) {
                        Use(memo->DataField());
                    }
                }
            }
        }
    }

    // Page header, detail, summary and page footer, then each group's header and footer in group
    // order; used both for collecting fields and for finding calcs.
    static std::vector<TppBand*> Bands(const TppReport& report) {
        std::vector<TppBand*> bands{&report.HeaderBand(), &report.DetailBand(),
                                    &report.SummaryBand(), &report.FooterBand()};
        for (TppGroup* group : report.Groups()) {
            bands.push_back(&group->HeaderBand());
            bands.push_back(&group->FooterBand());
        }
        return bands;
    }

    // Elements without a pipeline of their own read the report's.
    bool Reads(const TppDataPipeline* pipeline) const {
        return pipeline == nullptr || pipeline == pipeline_;
    }

    // The current row's values; the fields' places are found at the first row of a pass.
    Row Read() {
        // places_ follows fields_ order, so row[i] holds fields_[i] and IndexOf's answer indexes a
        // Row directly.
        if (!placed_) {
            places_ = pipeline_->FieldPlaces(fields_);
            placed_ = true;
        }
        Row row;
        row.reserve(places_.size());
        for (const int place : places_) {
            row.push_back(pipeline_->FieldValueAt(place));
        }
        return row;
    }

    // -1 for a field the layout does not read.
    int IndexOf(const QString& field) const {
        const auto it = index_.find(field);
        return it == index_.end() ? -1 : it->second;
    }

  private:
    void Use(const QString& field) {
        // An empty name is skipped and a repeated name keeps its first index, so each field is
        // read once per row however many elements print it.
        if (field.isEmpty() || !index_.emplace(field, int(fields_.size())).second) {
            return;
        }
        fields_ << field;
    }

    TppDataPipeline* pipeline_;
    QStringList fields_;
    FieldNameIndex index_;
    std::vector<int> places_;
    bool placed_ = false;
};

// Items of one band, placed on a page at the band's origin.
class PageOutput : public TppBandOutput {
  public:
    // origin is the left margin and the band's top on the page, both in millimetres.
    PageOutput(TppPageList& pages, TppPage& page, const TppTextMeasure& measure, QPointF origin)
        : pages_(pages), page_(page), measure_(measure), origin_(origin) {}

    void AddText(const QRectF& box, const QString& text, const TppFont& font,
                 TppAlignment alignment) override {
        // Texts of one band mostly share a font, so the page list's font table is searched only
        // when the font changes; lastFont_ starts empty, so the first text always looks it up.
        if (font != lastFont_) {
            lastFont_ = font;
            lastIndex_ = pages_.FontIndex(font, measure_.Family(font), measure_.Ascent(font));
        }
        // The measured width is stored so TppTextItem::Start can place right-aligned and centred
        // text without measuring again.
        page_.items.emplace_back(TppTextItem{box.translated(origin_), text, lastIndex_, alignment,
                                             measure_.TextWidth(font, text)});
    }
    void AddLine(const QPointF& from, const QPointF& to, double weight) override {
        page_.items.emplace_back(TppLineItem{from + origin_, to + origin_, weight});
    }
    void AddImage(const QRectF& box, const QImage& image) override {
        page_.items.emplace_back(TppImageItem{box.translated(origin_), image});
    }

  private:
    TppPageList& pages_;
    TppPage& page_;
    const TppTextMeasure& measure_;
    QPointF origin_;
    std::optional<TppFont> lastFont_;
    int lastIndex_ = -1;
};

// One pass over the data. Without a page list it only counts the pages.
class Pass : public TppPrintContext {
  public:
    // pageCount is 0 for the counting pass and for a report printed in one pass; calcs are
    // collected only if they read the report's own pipeline.
    Pass(const TppReport& report, const TppTextMeasure& measure, TppPageList* pages, int pageCount,
         const TppLayoutEngine::Progress& progress)
        : report_(report),
          settings_(report.PrinterSetup()),
          measure_(measure),
          pages_(pages),
          pageCount_(pageCount),
          progress_(progress),
          pipeline_(report.DataPipeline()),
          reader_(report, pipeline_) {
        for (TppBand* band : RowReader::Bands(report)) {
            for (TppComponent* element : band->Elements()) {
                if (auto* calc = qobject_cast<TppDBCalc*>(element)) {
                    if (reader_.Reads(calc->DataPipeline())) {
                        calcs_.push_back(calc);
                    }
                }
            }
        }
    }

    // Returns the number of pages made.
    int Run() {
        if (pipeline_ == nullptr) {
            throw EReportError(
                QStringLiteral("Report %1 has no data pipeline").arg(report_.objectName()));
        }
        const std::vector<TppGroup*>& groups = report_.Groups();
        // With no rows the loop is skipped, yet a page with the page header, summary and page
        // footer is still made.
        bool hasRow = pipeline_->First();
        Row previous;
        bool hasPrevious = false;
        if (hasRow) {
            current_ = reader_.Read();
        }
        StartPage();
        while (hasRow) {
            // breakLevel is the outermost group whose break value changed, or groups.size() when
            // none did; on the first row it is 0, so every group opens. Example: groups Country
            // and City, a row with a new city in the same country gives 1, so only City's footer
            // and header are placed.
            std::size_t breakLevel = groups.size();
            for (std::size_t g = 0; g < groups.size(); ++g) {
                if (!hasPrevious ||
                    BreakValue(*groups[g], previous) != BreakValue(*groups[g], current_)) {
                    breakLevel = g;
                    break;
                }
            }
            if (hasPrevious) {
                // Footers close innermost first, from the last group down to breakLevel, with the
                // previous row: the last row of the group that ends.
                for (std::size_t g = groups.size(); g > breakLevel; --g) {
                    Place(groups[g - 1]->FooterBand(), previous);
                }
            }
            // Each group's sums go back to 0 before its header, so they start counting at the
            // group's first row.
            for (std::size_t g = breakLevel; g < groups.size(); ++g) {
                ResetSums(groups[g]);
                Place(groups[g]->HeaderBand(), current_);
            }
            // Summing before the detail prints means a calc on the detail band already includes
            // the current row.
            AddToSums(current_);
            Place(report_.DetailBand(), current_);
            previous = current_;
            hasPrevious = true;
            // When Next returns false current_ keeps the last row, which the summary and the last
            // page footer then print with.
            hasRow = pipeline_->Next();
            if (hasRow) {
                current_ = reader_.Read();
            }
        }
        if (hasPrevious) {
            // After the last row every open group closes, innermost first.
            for (std::size_t g = groups.size(); g > 0; --g) {
                Place(groups[g - 1]->FooterBand(), previous);
            }
        }
        Place(report_.SummaryBand(), current_);
        FinishPage();
        // pageNo_ was raised once per StartPage, so it is the count of pages made.
        return pageNo_;
    }

    // Another pipeline is read directly at its present position; the report's own answers from
    // band_row_, so a group footer sees its group's last row although the pipeline has moved on.
    Variant FieldValue(const TppDataPipeline* pipeline, const QString& field) const override {
        if (!reader_.Reads(pipeline)) {
            return pipeline->FieldValue(field);
        }
        // Fields are read only while a band is measured, printed or summed, over a row that holds
        // every field the reader collected.
        Q_ASSERT(band_row_ != nullptr);
        const int index = reader_.IndexOf(field);
        if (index < 0) {
            return Variant();  // a field the pipeline does not have prints empty
        }
        Q_ASSERT(std::size_t(index) < band_row_->size());
        return (*band_row_)[std::size_t(index)];
    }
    // A calc never reset or summed reads 0.
    double CalcValue(const TppDBCalc& calc) const override {
        const auto it = sums_.find(&calc);
        return it == sums_.end() ? 0.0 : it->second;
    }
    int PageNo() const override { return pageNo_; }
    int PageCount() const override { return pageCount_; }
    // printTime_ is taken at each StartPage, so each page carries the moment it was begun.
    TDateTime PrintDateTime() const override { return printTime_; }
    const TppTextMeasure& Measure() const override { return measure_; }
    TppLanguage Language() const override { return report_.Language(); }

  private:
    // A group whose break name the reader does not hold gets Null for both rows.
    Variant BreakValue(const TppGroup& group, const Row& row) const {
        const int index = reader_.IndexOf(group.BreakName());
        return index < 0 ? Variant() : row[std::size_t(index)];
    }

    // Only calcs reset by this group go back to 0; the others keep running across its break.
    void ResetSums(const TppGroup* group) {
        for (const TppDBCalc* calc : calcs_) {
            if (calc->ResetGroup() == group) {
                sums_[calc] = 0;
            }
        }
    }

    // Null values are skipped rather than counted as 0.
    void AddToSums(const Row& row) {
        band_row_ = &row;
        for (const TppDBCalc* calc : calcs_) {
            const Variant value = FieldValue(calc->DataPipeline(), calc->DataField());
            if (!value.IsNull()) {
                sums_[calc] += value.ToFloat();
            }
        }
        band_row_ = nullptr;
    }

    // A band is at least its designed height and grows to the lowest bottom of its visible
    // elements, as each reports it through this context. Example: a 10 mm band with an element
    // ending at 14 mm measures 14.
    double Height(const TppBand& band, const Row& row) {
        band_row_ = &row;
        double height = band.Height();
        for (const TppComponent* element : band.Elements()) {
            if (element->Visible()) {
                height = std::max(height, element->Bottom(*this));
            }
        }
        band_row_ = nullptr;
        return height;
    }

    // A counting pass prints nothing but still measures through Place, so its bands move to new
    // pages exactly as in the printing pass.
    void PrintAt(const TppBand& band, const Row& row, double top) {
        if (pages_ == nullptr) {
            return;
        }
        band_row_ = &row;
        PageOutput output(*pages_, *page_, measure_, QPointF(settings_.MarginLeft, top));
        for (const TppComponent* element : band.Elements()) {
            if (element->Visible()) {
                element->Print(*this, output);
            }
        }
        band_row_ = nullptr;
    }

    void Place(const TppBand& band, const Row& row) {
        if (!band.Visible()) {
            return;
        }
        const double height = Height(band, row);
        // A band taller than a whole page prints on a page of its own rather than never.
        if (y_ + height > footerTop_ + kFitTolerance && y_ > bodyTop_ + kFitTolerance) {
            FinishPage();
            StartPage();
        }
        PrintAt(band, row, y_);
        y_ += height;
    }

    // The page header is measured and printed with current_, the row the pipeline is on, which
    // after a break is the first row of the next group.
    void StartPage() {
        ++pageNo_;
        printTime_ = Now();
        if (pages_ != nullptr) {
            page_ = &pages_->AddPage();
        }
        y_ = settings_.MarginTop;
        const TppBand& header = report_.HeaderBand();
        if (header.Visible()) {
            const double height = Height(header, current_);
            PrintAt(header, current_, y_);
            y_ += height;
        }
        bodyTop_ = y_;
        const TppBand& footer = report_.FooterBand();
        // The footer's designed height is reserved, not a measured one, since it is printed at
        // footerTop_ without growing.
        footerTop_ = settings_.PageHeight() - settings_.MarginBottom -
                     (footer.Visible() ? footer.Height() : 0.0);
    }

    // The page footer prints with current_; progress is told only in the printing pass, once per
    // finished page.
    void FinishPage() {
        const TppBand& footer = report_.FooterBand();
        if (footer.Visible()) {
            PrintAt(footer, current_, footerTop_);
        }
        if (page_ != nullptr) {
            page_->items.shrink_to_fit();  // pages are kept: no room left for growth
        }
        if (pages_ != nullptr && progress_) {
            progress_(pageNo_);
        }
    }

    const TppReport& report_;
    const TppPageSettings& settings_;
    const TppTextMeasure& measure_;
    TppPageList* pages_;
    int pageCount_;
    const TppLayoutEngine::Progress& progress_;
    TppDataPipeline* pipeline_;
    RowReader reader_;
    std::vector<const TppDBCalc*> calcs_;
    std::map<const TppDBCalc*, double> sums_;

    Row current_;                    // the row the pipeline is on
    const Row* band_row_ = nullptr;  // the row of the band being measured or printed
    TppPage* page_ = nullptr;
    int pageNo_ = 0;
    TDateTime printTime_ = 0;
    // y_ is the top of the next band, in millimetres from the top of the page; bodyTop_ is where
    // bands start below the page header.
    double y_ = 0;
    double bodyTop_ = 0;
    double footerTop_ = 0;
};

}  // namespace

// A two-pass report is laid out twice over the pipeline: the first pass gets no page list and
// reports its count, and the second prints with that count as PageCount. If the counts differ it
// throws rather than return pages whose printed totals would not match.
std::shared_ptr<TppPageList> TppLayoutEngine::Run(const Progress& progress) {
    const TppPageSettings& settings = report_.PrinterSetup();
    int pageCount = 0;
    if (report_.TwoPass()) {
        pageCount = Pass(report_, measure_, nullptr, 0, progress).Run();
    }
    auto pages = std::make_shared<TppPageList>(settings.PageWidth(), settings.PageHeight());
    const int made = Pass(report_, measure_, pages.get(), pageCount, progress).Run();
    if (report_.TwoPass() && made != pageCount) {
        throw EReportError(QStringLiteral("The two passes of report %1 made %2 and %3 pages")
                               .arg(report_.objectName())
                               .arg(pageCount)
                               .arg(made));
    }
    return pages;
}

}  // namespace kavro::platform
