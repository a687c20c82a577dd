/*
 * Turns the inherited consult form into an export dialog. Its search button becomes "Salvar", and
 * its detail and print buttons are hidden. The user picks a format and a file path, typed or
 * chosen through a save dialog. FormCreate creates the shared print form in F_Print_Form5 and
 * FormDestroy deletes it, so saving depends on FormCreate having run. On save, the base handler
 * runs first, then the path is checked. Then either the query or the report is exported by the
 * print form.
 */
#include "forms/U_RelatorioExportar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "forms/C_Print_Form5.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/save_dialog.h"

namespace kavro::forms {

using namespace kavro::platform;

QPointer<TF_RelatorioExportar> F_RelatorioExportar;
// Set by FormCreate; being a QPointer, it reads null once the print form is deleted.
QPointer<TF_Print_Form5> F_Print_Form5;

namespace {

const QString kNoPath =
    QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(QStringLiteral("Exportar"));

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    Label1 = new TLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Formato"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxComboFormaExportar = new QComboBox(body);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setFixedWidth(219);
    Label11 = new TLabel(body);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->SetCaption(QStringLiteral("Caminho"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caminho = new TEdit(body);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setFixedWidth(331);
    b_arquivo = new TSpeedButton(body);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setFixedSize(20, 22);
    b_arquivo->SetGlyph(GlyphIcon(TGlyph::File));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1);
    grid->addWidget(b_arquivo, 1, 2);
    grid->setRowStretch(2, 1);
    // Stretch 1 lets the grid take the inherited form's spare height.
    FormLayout().addWidget(body, 1);
    // Tab order: the format list, then the path box.
    setTabOrder(cxComboFormaExportar, caminho);

    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    // New names get the xlsx extension, matching the Excel entry that FormShow selects.
    SaveDialog1->SetDefaultExt(QStringLiteral("xlsx"));

    b_arquivo->OnClick = [this](QObject* sender) { b_arquivoClick(sender); };
    // The designed 168-pixel body sits below the inherited tool bar, whatever that tool bar's
    // height is.
    resize(489, 168 + Panel_ToolBar->height());
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    // The destructor routes through FormDestroy, so the print form is deleted with this window.
    FormDestroy(this);
}

void TF_RelatorioExportar::FormCreate(QObject* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    // The print form is owned by the application's owner, not by this form, so only FormDestroy
    // removes it.
    F_Print_Form5 = TForm::Create<TF_Print_Form5>(Application().Owner());
}

void TF_RelatorioExportar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    // Deleting through a null QPointer does nothing, so a second destroy or a missing print form
    // is harmless.
    delete F_Print_Form5.data();
}

void TF_RelatorioExportar::b_arquivoClick(QObject* Sender) {
    if (SaveDialog1->Execute()) {
        caminho->SetText(SaveDialog1->FileName());
    }
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // An empty path stops the save after the base handler has already run, shows a notice and
    // returns the focus to the path box.
    if (caminho->Text().isEmpty()) {
        Application().MessageBox(kNoPath, Application().Title(), TMsgButtons::mbOK,
                                 TMsgDlgType::mtInformation);
        caminho->setFocus();
        return;
    }
    Q_ASSERT(F_Print_Form5 != nullptr);
    // Index 0 is Excel, which exports the query Q_Registro to the path as typed. Any other index
    // is PDF, which exports the report ppRelatorio with ".pdf" appended; a path of "c:/x" becomes
    // "c:/x.pdf".
    if (cxComboFormaExportar->currentIndex() != 0) {
        F_Print_Form5->exportar_pdf(ppRelatorio, caminho->Text() + QStringLiteral(".pdf"));
    } else {
        F_Print_Form5->exportar_excel2(Q_Registro, caminho->Text());
    }
}

}  // namespace kavro::forms
