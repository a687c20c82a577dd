// What an element reads while its band is printed: the current row's values, the running sums,
// the page numbers and the moment of printing, and the text measurer.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "platform/core/date_time.h"
#include "platform/db/variant.h"
#include "platform/report/definition/font.h"
#include "platform/report/definition/report_texts.h"

namespace kavro::platform {

class TppDataPipeline;
class TppDBCalc;
class TppTextMeasure;

class TppPrintContext {
  public:
    virtual ~TppPrintContext() = default;

    // The value of a field at the row being printed (the row the band belongs to: a group footer
    // sees the last row of its group).
    virtual Variant FieldValue(const TppDataPipeline* pipeline, const QString& field) const = 0;
    virtual double CalcValue(const TppDBCalc& calc) const = 0;
    virtual int PageNo() const = 0;
    // 0 while the first of two passes is still counting.
    virtual int PageCount() const = 0;
    virtual TDateTime PrintDateTime() const = 0;
    virtual const TppTextMeasure& Measure() const = 0;
    // The language of the report being printed.
    virtual TppLanguage Language() const = 0;
};

// Collects the items of the band being printed; positions in millimetres from the band's top left.
class TppBandOutput {
  public:
    virtual ~TppBandOutput() = default;
    virtual void AddText(const QRectF& box, const QString& text, const TppFont& font,
                         TppAlignment alignment) = 0;
    virtual void AddLine(const QPointF& from, const QPointF& to, double weight) = 0;
    virtual void AddImage(const QRectF& box, const QImage& image) = 0;
};

}  // namespace kavro::platform
