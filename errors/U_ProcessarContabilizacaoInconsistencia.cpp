/*
 * Builds the accounting inconsistencies form. One query over the recorded inconsistencies, ordered
 * by date and kind, feeds a single data source. That source drives both the on-screen grid and,
 * through a report pipeline, the printed list laid out by BuildInconsistenciesLayout. FormCreate
 * opens the query and computes the company and period texts, and RelatorioBeforePrint copies those
 * texts into the report's header labels whenever the report prints, so FormCreate must have run
 * before any print. A failure in FormCreate is stored rather than raised, and the creator
 * retrieves it through RaiseCreationFailure.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include <QVBoxLayout>

#include "errors/inconsistencies_layout.h"
#include "platform/core/date_time_text.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "platform/ui/buttons.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/grid_table_view.h"
#include "platform/ui/tool_bar.h"
#include "session/shared_routines.h"

namespace kavro::errors {

using namespace kavro::platform;

// A QPointer turns null by itself once the form it names is destroyed, so a stale form is seen as
// null rather than as a dangling pointer.
QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);

    ToolButton1 =
        ToolBarStrip().AddDivider(QStringLiteral("ToolButton1"), TToolBarStrip::kDividerWidth);
    B_Imprime = ToolBarStrip().AddButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"), TGlyph::Print,
                                         TToolBarStrip::kFormButtonSize);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    // The grid's DESCRICAO column is the description cut to its first 250 characters. The printed
    // memo reads DESCRICAO_ERRO, the full column that comes in through i.*.
    Q_Inconsistencia->SQL().Assign({
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from kavro_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    });
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    // The grid and the report pipeline both read this one source, so the screen and the print show
    // the rows of the same open query.
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    cxGrid1 = new QWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new TcxGridDBTableView(cxGrid1);
    gridLayout->addWidget(cxGrid1DBTableView1);
    // Stretch factor 1 gives the grid all the height of the form left over by the toolbar.
    FormLayout().addWidget(cxGrid1, 1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // Each column's object name is the view's name plus the field name, e.g.
    // "cxGrid1DBTableView1DATA" for DATA. Captions are read as UTF-8 so that accented titles such
    // as "Espécie" keep their accents.
    const auto column = [this](const char* field, const char* caption, int width) {
        return cxGrid1DBTableView1->CreateColumn(
            QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(field),
            QString::fromLatin1(field), QString::fromUtf8(caption), width);
    };
    cxGrid1DBTableView1CODIGO_EMPRESA = column("CODIGO_EMPRESA", "Empresa", 76);
    cxGrid1DBTableView1DATA = column("DATA", "Data", 74);
    cxGrid1DBTableView1CHAVE = column("CHAVE", "Chave", 69);
    cxGrid1DBTableView1ESPECIE = column("ESPECIE", "Espécie", 126);
    cxGrid1DBTableView1DOCUMENTO = column("DOCUMENTO", "Documento", 146);
    cxGrid1DBTableView1DESCRICAO = column("DESCRICAO", "Descrição", 0);
    cxGrid1DBTableView1->SetFooterVisible(true);
    // The footer shows a row count under the company column, using this format text.
    cxGrid1DBTableView1->SetFooterCount(cxGrid1DBTableView1CODIGO_EMPRESA,
                                        QStringLiteral("Total:,0"));
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);

    Q_Relatorio = new TppDBPipeline(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->SetDataSource(DS_Inconsistencia);
    Relatorio = new TppReport(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    // The document name copies the caption, so it depends on SetCaption having run above.
    Relatorio->SetDocumentName(Caption());
    // Screen is the device at creation; B_ImprimeClick switches it to the printer.
    Relatorio->SetDeviceType(kDeviceScreen);
    Relatorio->SetAllowPrintToFile(true);
    BuildInconsistenciesLayout(*Relatorio, *Q_Relatorio);

    // The resource's bindings.
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    Relatorio->BeforePrint = [this](QObject* sender) { RelatorioBeforePrint(sender); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    try {
        Q_Inconsistencia->Open();
        sEmpresaContabil = session::GetNomeEmpresa(double(session::GetEmpresa().ToInteger()));
        // Both ends of the period are the day the list is made on.
        const QString from = DateToStr(session::GetDataHoraServidor());
        const QString to = DateToStr(session::GetDataHoraServidor());
        sPeriodoContabil = from + QStringLiteral(" a ") + to;
    } catch (...) {
        // The catch-all keeps any exception, including ones not derived from std::exception, and
        // leaves the form constructed so the caller can release it. If Open failed, both header
        // texts stay empty.
        creationFailure_ = std::current_exception();
    }
}

// This does nothing when FormCreate succeeded or has not run. After a failure, each call rethrows
// the same stored exception.
void TF_ProcessarContabilizacaoInconsistencia::RaiseCreationFailure() const {
    if (creationFailure_) {
        std::rethrow_exception(creationFailure_);
    }
}

// This only forwards to the base form.
void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

// The print dialog lets the user pick the printer. Print then fires BeforePrint, which fills the
// header labels.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject* Sender) {
    Relatorio->SetDeviceType(kDevicePrinter);
    Relatorio->SetShowPrintDialog(true);
    Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject* Sender) {
    // FindComponent's result is used without a check. These names must match the labels
    // BuildInconsistenciesLayout creates, or this line dereferences nothing.
    Relatorio->FindComponent<TppLabel>(QStringLiteral("pplbEmpresa"))->SetCaption(sEmpresaContabil);
    Relatorio->FindComponent<TppLabel>(QStringLiteral("pplbPeriodo"))->SetCaption(sPeriodoContabil);
}

}  // namespace kavro::errors
