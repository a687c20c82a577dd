/*
 * Extends the single form with the consultation toolbar and ordering by column title. The
 * constructor appends a divider and four buttons to the inherited strip, hides the chart button
 * and binds only the search button, leaving the others for descendants to bind. CliqueTitulo
 * rewrites the grid's query statement through OrderedByColumn and reopens the query.
 */
#include "forms/C_Consult_Form5.h"

#include <QFrame>
#include <QStringList>

#include "forms/title_order.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/screen.h"
#include "platform/ui/tool_bar.h"

namespace kavro::forms {

using namespace kavro::platform;

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    SetCaption(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
    TToolBarStrip& strip = ToolBarStrip();
    ToolButton1 = strip.AddDivider(QStringLiteral("ToolButton1"), TToolBarStrip::kDividerWidth);
    B_Localiza = strip.AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                 QStringLiteral("Localiza um registro"), TGlyph::Search,
                                 TToolBarStrip::kFormButtonSize);
    b_detalhe = strip.AddButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                QStringLiteral("Exibir detalhes do item selecionado"),
                                TGlyph::Details, TToolBarStrip::kFormButtonSize);
    b_imprime = strip.AddButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir os dados da consulta"), TGlyph::Print,
                                TToolBarStrip::kFormButtonSize);
    b_grafico = strip.AddButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                QStringLiteral("Exibir o gráfico da consulta"), TGlyph::Chart,
                                TToolBarStrip::kFormButtonSize);
    // The chart button is created but hidden; a descendant that offers a chart shows it.
    b_grafico->setVisible(false);

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

    // This is the only click binding here. b_detalhe, b_imprime and b_grafico do nothing until a
    // descendant assigns their OnClick.
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(QObject* Sender) {
    // With no active control, the control that had focus loses it, which triggers its exit
    // handling before the descendant goes on.
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(TDBGrid& Grid, const TColumn& Column) {
    // The guard restores the cursor when it goes out of scope, including when the throw below or
    // Open leaves by exception.
    TCursorGuard hourglass;
    TDataSource* source = Grid.DataSource();
    // Both a missing data source and a data set that is not a TQuery give null here, so the check
    // fails before the statement is touched.
    auto* query = source != nullptr ? qobject_cast<TQuery*>(source->DataSet()) : nullptr;
    if (query == nullptr) {
        throw EInvalidOperation("The grid's data set is not a query that can be ordered");
    }
    // The ordering uses the column's field name, not its caption. The statement is replaced first
    // and Open then runs the rewritten text.
    query->SQL().Assign(OrderedByColumn(query->SQL().Lines(), Column.FieldName));
    query->Open();
}

}  // namespace kavro::forms
