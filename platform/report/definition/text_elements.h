// Elements that print one line of text in their box: labels, field values, sums and system
// variables. Texts never wrap; a fixed box shows the part of its text that fits in it (an
// auto-sized one grows to its text instead), and the box anchors the alignment.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/report/definition/band.h"
#include "platform/report/definition/font.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/text_component.h"

namespace kavro::platform {

class TppCustomText : public TppTextComponent {
    Q_OBJECT

  public:
    using TppTextComponent::TppTextComponent;

    // The box takes the width of the text, keeping its anchored edge (or centre) in place.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // The text shown for the current row.
    virtual QString Text(const TppPrintContext& context) const = 0;
    void Print(const TppPrintContext& context, TppBandOutput& output) const override;

  protected:
    // Whether the current row's text is a number. A number too wide for a fixed box shows as
    // "#" marks: a number missing its first or last digits would be a wrong figure.
    virtual bool ShowsNumber(const TppPrintContext& context) const { return false; }

  private:
    bool autoSize_ = false;
};

// A fixed caption.
class TppLabel : public TppCustomText {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

  public:
    TppLabel(TppBand& band, const QString& name);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    QString Text(const TppPrintContext& context) const override { return caption_; }

  private:
    QString caption_;
};

// The value of a field of the current row, in a display format ("#,0.00;(#,0.00)" for numbers,
// "dd/mm/yyyy" for dates). Without a format a field prints its default text; Null prints nothing.
class TppDBText : public TppCustomText {
    Q_OBJECT

  public:
    using TppCustomText::TppCustomText;

    TppDataPipeline* DataPipeline() const { return pipeline_.data(); }
    void SetDataPipeline(TppDataPipeline* pipeline) { pipeline_ = pipeline; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

    QString Text(const TppPrintContext& context) const override;

  protected:
    bool ShowsNumber(const TppPrintContext& context) const override;

  private:
    QPointer<TppDataPipeline> pipeline_;
    QString dataField_;
    QString displayFormat_;
};

// The sum of a field over the rows printed so far, back to zero when its reset group starts a new
// group (over the whole report when it has none). Null values add nothing.
class TppDBCalc : public TppDBText {
    Q_OBJECT

  public:
    using TppDBText::TppDBText;

    TppGroup* ResetGroup() const { return resetGroup_.data(); }
    void SetResetGroup(TppGroup* group) { resetGroup_ = group; }

    QString Text(const TppPrintContext& context) const override;

  protected:
    bool ShowsNumber(const TppPrintContext& context) const override { return true; }

  private:
    QPointer<TppGroup> resetGroup_;
};

enum class TppVarType {
    vtPrintDateTime,  // date and time the page was made
    vtDate,
    vtTime,
    vtPageNo,     // number of the page
    vtPageCount,  // total number of pages
    vtPageNoDesc  // "Page N of M"
};

// A value the report itself knows: the printing date and time, page numbers.
class TppSystemVariable : public TppCustomText {
    Q_OBJECT

  public:
    TppSystemVariable(TppBand& band, const QString& name);

    TppVarType VarType() const { return varType_; }
    void SetVarType(TppVarType type) { varType_ = type; }
    // For dates and times, a date-time pattern; empty for the default text.
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

    QString Text(const TppPrintContext& context) const override;

  private:
    TppVarType varType_ = TppVarType::vtPrintDateTime;
    QString displayFormat_;
};

}  // namespace kavro::platform
