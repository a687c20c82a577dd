#include "platform/report/definition/text_elements.h"

#include "platform/core/date_time_text.h"
#include "platform/report/layout/display_text.h"
#include "platform/report/layout/print_context.h"
#include "platform/report/layout/text_fit.h"
#include "platform/report/layout/text_measure.h"

namespace kavro::platform {

void TppCustomText::Print(const TppPrintContext& context, TppBandOutput& output) const {
    const QString text = Text(context);
    if (text.isEmpty()) {
        return;
    }
    QRectF box = Bounds();
    if (!autoSize_) {
        // A fixed box shows what fits in it and never prints over its neighbours.
        const TppTextMeasure& measure = context.Measure();
        QString shown = text;
        if (measure.TextWidth(Font(), text) > box.width()) {
            shown = FitText(measure, Font(), text, box.width(), Alignment(),
                            ShowsNumber(context) ? TppOverflow::Marks : TppOverflow::Cut);
        }
        if (!shown.isEmpty()) {
            output.AddText(box, shown, Font(), Alignment());
        }
        return;
    }
    const double width = context.Measure().TextWidth(Font(), text);
    switch (Alignment()) {
        case TppAlignment::taLeftJustify:
            box.setWidth(width);
            break;
        case TppAlignment::taRightJustify:
            box.setLeft(box.right() - width);
            break;
        case TppAlignment::taCenter:
            box = QRectF(box.center().x() - width / 2, box.top(), width, box.height());
            break;
    }
    output.AddText(box, text, Font(), Alignment());
}

TppLabel::TppLabel(TppBand& band, const QString& name) : TppCustomText(band, name) {}

QString TppDBText::Text(const TppPrintContext& context) const {
    return DisplayText(context.FieldValue(pipeline_.data(), dataField_), displayFormat_);
}

bool TppDBText::ShowsNumber(const TppPrintContext& context) const {
    const VarType type = context.FieldValue(pipeline_.data(), dataField_).Type();
    return type == VarType::Integer || type == VarType::Float;
}

QString TppDBCalc::Text(const TppPrintContext& context) const {
    return DisplayText(Variant(context.CalcValue(*this)), DisplayFormat());
}

TppSystemVariable::TppSystemVariable(TppBand& band, const QString& name)
    : TppCustomText(band, name) {
    SetAutoSize(true);
}

QString TppSystemVariable::Text(const TppPrintContext& context) const {
    const TDateTime now = context.PrintDateTime();
    switch (varType_) {
        case TppVarType::vtPrintDateTime:
            return displayFormat_.isEmpty() ? DateToStr(now) + u' ' + TimeToStr(now)
                                            : FormatDateTime(displayFormat_, now);
        case TppVarType::vtDate:
            return displayFormat_.isEmpty() ? DateToStr(now) : FormatDateTime(displayFormat_, now);
        case TppVarType::vtTime:
            return displayFormat_.isEmpty() ? TimeToStr(now) : FormatDateTime(displayFormat_, now);
        case TppVarType::vtPageNo:
            return QString::number(context.PageNo());
        case TppVarType::vtPageCount:
            return QString::number(context.PageCount());
        case TppVarType::vtPageNoDesc:
            return PageOfText(context.Language(), context.PageNo(), context.PageCount());
    }
    return QString();
}

}  // namespace kavro::platform
