// Elements that print text over several lines: it wraps at word boundaries within the box's width
// (line breaks of the text start new lines, empty lines are kept) and, when the element stretches,
// the box and its band grow to hold every line.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/report/definition/font.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/text_component.h"

namespace kavro::platform {

class TppCustomMemo : public TppTextComponent {
    Q_OBJECT

  public:
    using TppTextComponent::TppTextComponent;

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

    // The whole text for the current row.
    virtual QString Content(const TppPrintContext& context) const = 0;

    double Bottom(const TppPrintContext& context) const override;
    void Print(const TppPrintContext& context, TppBandOutput& output) const override;

  private:
    bool stretch_ = true;
};

// Fixed lines of text.
class TppMemo : public TppCustomMemo {
    Q_OBJECT

  public:
    using TppCustomMemo::TppCustomMemo;

    QStringList Lines() const { return lines_; }
    void SetLines(const QStringList& lines) { lines_ = lines; }
    QString Content(const TppPrintContext& context) const override;

  private:
    QStringList lines_;
};

// The text of a field of the current row; Null prints nothing.
class TppDBMemo : public TppCustomMemo {
    Q_OBJECT

  public:
    using TppCustomMemo::TppCustomMemo;

    TppDataPipeline* DataPipeline() const { return pipeline_.data(); }
    void SetDataPipeline(TppDataPipeline* pipeline) { pipeline_ = pipeline; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    QString Content(const TppPrintContext& context) const override;

  private:
    QPointer<TppDataPipeline> pipeline_;
    QString dataField_;
};

}  // namespace kavro::platform
