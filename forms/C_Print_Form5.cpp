/*
 * Builds the print base dialog and sends its two report commands through one guard. The
 * constructor creates the tool-bar strip with five buttons, two of them hidden, and a divider. It
 * also creates the print dialog, the spreadsheet component and the three-language text table, and
 * binds the buttons to this class's virtual handlers. FormCreate then saves whatever B_Visualiza
 * and B_Imprime are bound to and binds them to executar_visualiza and executar_imprime, which both
 * call RunGuarded; a handler bound after FormCreate replaces the guard. BotaoClicado_ is shared by
 * every guarded call of one form, so a preview and a print of it cannot overlap.
 */
#include "forms/C_Print_Form5.h"

#include <QFont>
#include <QFrame>
#include <QResizeEvent>
#include <QScopeGuard>

#include "forms/U_Preview.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/lang/si_lang.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/enter_rule.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/panel.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/tool_bar.h"
#include "platform/xls/xls_workbook.h"
#include "session/U_Datamodule_Library.h"

namespace kavro::forms {

using namespace kavro::platform;

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    SetCaption(QStringLiteral("Relatorio"));
    setFixedSize(481, 199);
    SetPosition(TPosition::poScreenCenter);
    // Single border, system menu only: no minimise, maximise or resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    SetKeyPreview(true);

    // The strip must exist before the bindings below, which dereference B_Visualiza, B_Imprime and
    // B_Sair.
    BuildToolBar();

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->SetPageRangeEnabled(true);

    XLS = new TXLSReadWriteII5(this);
    XLS->setObjectName(QStringLiteral("XLS"));

    // The resource's bindings; a descendant rebinds its own in its constructor.
    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    // Built after the strip, whose buttons its entries name.
    BuildTranslations();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::BuildToolBar() {
    auto* strip =
        new TToolBarStrip(this, QStringLiteral("ToolBar1"), TToolBarStrip::Frame::SpacerAndBevel);
    strip->setGeometry(0, 0, width(), TToolBarStrip::kHeight);
    // The public pointers alias the strip and its parts, so descendants and resizeEvent reach them
    // by these names.
    Panel_ToolBar = strip;
    Panel_TopToolBar = strip->TopSpacer();
    ToolBar1 = strip->Row();
    Bevel_Panel = strip->Bevel();

    B_Visualiza = strip->AddButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                   QStringLiteral("Exibir o relatório em vídeo"), TGlyph::View,
                                   TToolBarStrip::kFormButtonSize);
    B_Imprime = strip->AddButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprimir o relatório"), TGlyph::Print,
                                 TToolBarStrip::kFormButtonSize);
    B_Exportar = strip->AddButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                  QStringLiteral("Exportar"), TGlyph::Export,
                                  TToolBarStrip::kFormButtonSize);
    // B_Exportar and B_Envia are built hidden; a descendant that offers export or mail must show
    // them itself.
    B_Exportar->setVisible(false);
    B_Envia = strip->AddButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                               QStringLiteral("Enviar E-mail"), TGlyph::Send,
                               TToolBarStrip::kFormButtonSize);
    B_Envia->setVisible(false);
    B_Sair = strip->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                              QStringLiteral("Fechar a janela"), TGlyph::Exit,
                              TToolBarStrip::kFormButtonSize);
    ToolButton1 = strip->AddDivider(QStringLiteral("ToolButton1"), TToolBarStrip::kDividerWidth);
}

void TF_Print_Form5::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    // The strip spans the form's width; what it holds follows its layout.
    Panel_ToolBar->resize(width(), TToolBarStrip::kHeight);
}

void TF_Print_Form5::BuildTranslations() {
    siLang_F_Print_Form5 = new TsiLang(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    // The columns follow this order, so every add below passes the Portuguese, Spanish and English
    // texts in that order.
    siLang_F_Print_Form5->SetLanguageNames(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    const auto add = [this](const char* entry, const QString& pt, const QString& es,
                            const QString& en) {
        siLang_F_Print_Form5->AddTexts(QString::fromLatin1(entry), {pt, es, en});
    };
    // Keyed by the class name: a descendant keeps its own caption in every language.
    add("TF_Print_Form5.Caption", QStringLiteral("Relatorio"), QStringLiteral("Reporte"),
        QStringLiteral("Report"));
    add("B_Visualiza.Caption", QStringLiteral("&Visualiza"), QStringLiteral("&Ver"),
        QStringLiteral("&View"));
    add("B_Imprime.Caption", QStringLiteral("&Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("&Print"));
    add("B_Envia.Caption", QStringLiteral("&Envia"), QStringLiteral("&Envia"),
        QStringLiteral("&Send"));
    add("B_Sair.Caption", QStringLiteral("&Sair"), QStringLiteral("&Salir"),
        QStringLiteral("E&xit"));
    add("B_Visualiza.Hint", QStringLiteral("Exibir o relatório em vídeo"),
        QStringLiteral("Vea el informe en video"), QStringLiteral("View the report on video"));
    add("B_Imprime.Hint", QStringLiteral("Imprimir o relatório"),
        QStringLiteral("Imprimir el informe"), QStringLiteral("Print the report"));
    add("B_Envia.Hint", QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"),
        QStringLiteral("Send E-mail"));
    add("B_Sair.Hint", QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"),
        QStringLiteral("Close the window"));
    // The dispatcher is attached only when the library's data module exists; a form built without
    // it gets none.
    if (session::DataModule_Library != nullptr) {
        siLang_F_Print_Form5->SetDispatcher(session::DataModule_Library->siLangDispatcher_Main);
    }
}

// Runs once at creation, after the most derived constructor: the base's handling first, then
// pending events, then the swap of the two command handlers.
void TF_Print_Form5::FormCreate(QObject* Sender) {
    TForm::FormCreate(Sender);
    Application().ProcessMessages();
    // The handlers the most derived constructor bound run under the guard from now on.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject* sender) { executar_visualiza(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { executar_imprime(sender); };
}

void TF_Print_Form5::FormShow(QObject* Sender) {}

// Empty hooks reached through the constructor's bindings; they become the saved handlers unless a
// descendant rebinds the button.
void TF_Print_Form5::B_VisualizaClick(QObject* Sender) {}

void TF_Print_Form5::B_ImprimeClick(QObject* Sender) {}

void TF_Print_Form5::B_SairClick(QObject* Sender) {
    Close();
}

void TF_Print_Form5::ToolButton6Click(QObject* Sender) {
    Close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject* Sender) {
    PrintDialog1->Execute();
}

void TF_Print_Form5::Preview(QObject* Sender, TppReport* Report) {
    ShowPreview(Application().Owner(), Report);
}

void TF_Print_Form5::executar_visualiza(QObject* Sender) {
    RunGuarded(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::executar_imprime(QObject* Sender) {
    RunGuarded(EventoImprimeFilho, Sender);
}

// Called by both guarded commands. Example: a second click on Imprime while the first print is
// still inside its handler finds BotaoClicado_ true and is aborted. Once the first handler returns
// or throws, the guard resets the flag and the next click runs.
void TF_Print_Form5::RunGuarded(const TNotifyEvent& handler, QObject* Sender) {
    // The edited control's exit handling (validation, formatting) runs before the command.
    SetActiveControl(nullptr);
    if (BotaoClicado_) {
        // Abort leaves this call here, before the flag is set again or a guard is made, so the
        // call still running keeps ownership of the flag.
        Abort();  // a preview or print of this form is still running
    }
    BotaoClicado_ = true;
    // The guard resets the flag also when the handler throws, so a failed preview does not lock
    // both buttons.
    const auto reset = qScopeGuard([this] { BotaoClicado_ = false; });
    // An emptied OnClick leaves nothing to run; the flag is still set and reset.
    if (handler) {
        handler(Sender);
    }
}

void TF_Print_Form5::FormKeyPress(QObject* Sender, QChar& Key) {
    TForm::FormKeyPress(Sender, Key);
    // Passes TGridSiteEnter::MovesOn, where C_Single_Form5 passes KeepsKey.
    ApplyEnterRule(*this, Key, TGridSiteEnter::MovesOn);
}

}  // namespace kavro::forms
