/*
 * Builds the inconsistencies report layout in code on an empty report. BuildInconsistenciesLayout
 * sets up the page, then hands each band to a helper (Header, Detail, Footer), and each helper
 * adds named elements at fixed positions in the report's units. The detail elements name fields of
 * the pipeline passed in, so those names must match the columns its data carries. The form finds
 * the header labels pplbEmpresa and pplbPeriodo by name later, so those names must stay as they
 * are.
 */
#include "errors/inconsistencies_layout.h"

#include "platform/report/definition/band.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/memo.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"

namespace kavro::errors {

using namespace kavro::platform;

namespace {

// Every rule drawn by Rule has this same length and weight.
constexpr double kLineLength = 202.142;
constexpr double kLineWeight = 0.75;
constexpr double kDetailHeight = 3.704;

// Defaults give a regular, upright font, e.g. Arial(8) for the column titles and detail texts.
TppFont Arial(double size, bool bold = false, bool italic = false) {
    TppFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    return font;
}

// A label whose box takes the width of its caption from `left` on.
TppLabel* Caption(TppBand& band, const QString& name, const QString& caption, double left,
                  double top, const TppFont& font) {
    auto* label = band.Add<TppLabel>(name);
    // The box starts 10 wide and font.Size × 0.4 tall, e.g. 9 × 0.4 = 3.6 for the italic header
    // captions. AutoSize then fits the width to the caption.
    label->SetBounds(left, top, 10, font.Size * 0.4);
    label->SetCaption(caption);
    label->SetFont(font);
    label->SetAutoSize(true);
    return label;
}

void Rule(TppBand& band, const QString& name, double left, double top) {
    auto* line = band.Add<TppLine>(name);
    // The rule's box is 0.265 tall, and the line is drawn along the box's top edge.
    line->SetBounds(left, top, kLineLength, 0.265);
    line->SetWeight(kLineWeight);
    line->SetPosition(TppLinePosition::lpTop);
}

void Header(TppBand& band) {
    band.SetHeight(38.1);
    auto* title = band.Add<TppLabel>(QStringLiteral("ppTitulo"));
    // The box runs from 99.748 to 99.748 + 97.102 = 196.85. Right alignment makes the title end at
    // that edge.
    title->SetBounds(99.748, 11.377, 97.102, 5.821);
    title->SetCaption(QStringLiteral("Relação Inconsistências Contabilização"));
    title->SetFont(Arial(14, true));
    title->SetAlignment(TppAlignment::taRightJustify);
    Rule(band, QStringLiteral("ppLinhaTitulo"), 0.265, 18.256);

    const TppFont italic = Arial(9, false, true);
    Caption(band, QStringLiteral("ppEmpresa"), QStringLiteral("Empresa:"), 0.794, 20.638, italic);
    // The company and period labels start as "-". RelatorioBeforePrint replaces their text before
    // each print, finding them by these names.
    auto* company = band.Add<TppLabel>(QStringLiteral("pplbEmpresa"));
    company->SetBounds(15.610, 20.638, 113.242, 3.704);
    company->SetCaption(QStringLiteral("-"));
    company->SetFont(italic);
    Caption(band, QStringLiteral("ppPeriodo"), QStringLiteral("Período:"), 2.117, 25.400, italic);
    auto* period = band.Add<TppLabel>(QStringLiteral("pplbPeriodo"));
    period->SetBounds(15.610, 25.400, 67.733, 3.704);
    period->SetCaption(QStringLiteral("-"));
    period->SetFont(italic);
    Rule(band, QStringLiteral("ppLinhaColunas"), 0, 32.808);

    struct Title {
        const char* name;
        const char* caption;
        double left;
    };
    // The Data, Documento and Descrição titles start exactly where their detail fields start; the
    // others sit near their fields.
    static constexpr Title kTitles[] = {
        {"ppTituloEmpresa", "Empresa", 0.794},      {"ppTituloData", "Data", 13.229},
        {"ppTituloChave", "Chave", 40.217},         {"ppTituloEspecie", "Espécie", 49.477},
        {"ppTituloDocumento", "Documento", 86.519}, {"ppTituloDescricao", "Descrição", 107.950},
    };
    for (const Title& t : kTitles) {
        // Element names are Latin-1, while captions are read as UTF-8 so that "Espécie" and
        // "Descrição" keep their accents.
        Caption(band, QString::fromLatin1(t.name), QString::fromUtf8(t.caption), t.left, 33.338,
                Arial(8));
    }
    Rule(band, QStringLiteral("ppLinhaDetalhe"), 0, 37.306);
}

void Detail(TppBand& band, TppDataPipeline& pipeline) {
    // This is the row's base height. The description memo's stretch grows the row when its text
    // wraps onto more lines.
    band.SetHeight(kDetailHeight);
    struct Field {
        const char* name;
        const char* field;
        double left, width;
        TppAlignment alignment;
        const char* format;
    };
    // CODIGO_EMPRESA and CHAVE are right-aligned. DATA is the only field with a display format,
    // dd/mm/yyyy; the others use an empty format.
    static constexpr Field kFields[] = {
        {"ppCodigoEmpresa", "CODIGO_EMPRESA", 0.529, 11.113, TppAlignment::taRightJustify, ""},
        {"ppData", "DATA", 13.229, 16.933, TppAlignment::taLeftJustify, "dd/mm/yyyy"},
        {"ppChave", "CHAVE", 30.956, 17.463, TppAlignment::taRightJustify, ""},
        {"ppEspecie", "ESPECIE", 49.213, 35.983, TppAlignment::taLeftJustify, ""},
        {"ppDocumento", "DOCUMENTO", 86.519, 20.638, TppAlignment::taLeftJustify, ""},
    };
    for (const Field& f : kFields) {
        auto* text = band.Add<TppDBText>(QString::fromLatin1(f.name));
        text->SetBounds(f.left, 0, f.width, kDetailHeight);
        text->SetFont(Arial(8));
        text->SetAlignment(f.alignment);
        text->SetDataPipeline(&pipeline);
        text->SetDataField(QString::fromLatin1(f.field));
        text->SetDisplayFormat(QString::fromLatin1(f.format));
    }
    // The whole description, however long: it wraps at words and the row grows to hold it.
    auto* description = band.Add<TppDBMemo>(QStringLiteral("ppDescricaoErro"));
    // The memo spans from 107.950 to 107.950 + 85.461 = 193.411.
    description->SetBounds(107.950, 0, 85.461, kDetailHeight);
    description->SetFont(Arial(8));
    description->SetDataPipeline(&pipeline);
    // DESCRICAO_ERRO must be among the pipeline's fields for the memo to print anything.
    description->SetDataField(QStringLiteral("DESCRICAO_ERRO"));
    description->SetStretch(true);
}

void Footer(TppBand& band) {
    band.SetHeight(5.027);
    Rule(band, QStringLiteral("ppLinhaRodape"), 0, 0);
    const TppFont font = Arial(9);
    const double top = 0.794;
    Caption(band, QStringLiteral("ppSistema"), QStringLiteral("Kavro - Sistemas Corporativos - RB"),
            0, top, font);
    Caption(band, QStringLiteral("ppEmissao"), QStringLiteral("Emissão:"), 138.377, top, font);
    auto* date = band.Add<TppSystemVariable>(QStringLiteral("ppDataEmissao"));
    date->SetBounds(153.723, top, 20, 3.704);
    date->SetVarType(TppVarType::vtDate);
    date->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    date->SetFont(font);
    Caption(band, QStringLiteral("ppPag"), QStringLiteral("Pag.:"), 178.859, top, font);
    constexpr double pageRight = 194.998;
    constexpr double pageWidth = 10;
    auto* page = band.Add<TppSystemVariable>(QStringLiteral("ppPagina"));
    // The page number box runs from 184.998 to 194.998 and is right-aligned, so numbers of any
    // digit count end at 194.998.
    page->SetBounds(pageRight - pageWidth, top, pageWidth, 3.704);
    page->SetVarType(TppVarType::vtPageNo);
    page->SetAlignment(TppAlignment::taRightJustify);
    page->SetFont(font);
}

}  // namespace

void BuildInconsistenciesLayout(TppReport& report, TppDataPipeline& pipeline) {
    // A4 portrait, with margins of 6.35 on the top, left and right and 19.05 at the bottom. That
    // leaves a printable width of 210.079 − 12.7 = 197.379.
    TppPageSettings& page = report.PrinterSetup();
    page.PaperName = QStringLiteral("A4");
    page.PaperWidth = 210.079;
    page.PaperHeight = 296.863;
    page.Orientation = TppOrientation::poPortrait;
    page.MarginTop = 6.35;
    page.MarginLeft = 6.35;
    page.MarginRight = 6.35;
    page.MarginBottom = 19.05;
    report.SetDataPipeline(&pipeline);
    Header(report.HeaderBand());
    Detail(report.DetailBand(), pipeline);
    Footer(report.FooterBand());
}

}  // namespace kavro::errors
