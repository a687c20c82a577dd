// The base of the consultation forms: a grid of rows with a search button and ordering by a
// clicked column title. Adds to the single form the buttons B_Localiza, b_detalhe, b_imprime and
// (hidden) b_grafico after a divider, a maximise box and a print dialog.
//
// Ordering: a descendant binds its grid's title click to CliqueTitulo, e.g.
//   grid->OnTitleClick = [this, grid](const TColumn& c) { CliqueTitulo(*grid, c); };
// The grid's data source must hold a TQuery whose statement follows the section markers
// "/* Clausula WHERE */" (the filter) and "/* Clausula ORDER BY */" (the ordering, to the end).
#pragma once

#include "forms/C_Single_Form5.h"

class QFrame;

namespace kavro::platform {
class TDBGrid;
class TPrintDialog;
struct TColumn;
}  // namespace kavro::platform

namespace kavro::forms {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_Consult_Form5(QWidget* owner);
    ~TF_Consult_Form5() override;

    QFrame* ToolButton1 = nullptr;
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TSpeedButton* b_detalhe = nullptr;
    platform::TSpeedButton* b_imprime = nullptr;
    platform::TSpeedButton* b_grafico = nullptr;
    platform::TPrintDialog* PrintDialog1 = nullptr;

    // Takes the focus from the focused control, so that its exit handling runs first;
    // descendants call it first and then search or save.
    virtual void B_LocalizaClick(QObject* Sender);
    // Orders the grid's query by the clicked column and opens it again. The hourglass shows
    // meanwhile and goes however this ends; a failing reopen propagates, and the statement keeps
    // its new ordering lines.
    virtual void CliqueTitulo(platform::TDBGrid& Grid, const platform::TColumn& Column);
};

}  // namespace kavro::forms
