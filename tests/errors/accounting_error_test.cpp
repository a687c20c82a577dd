// An error of the host's on-line accounting: the database records the inconsistencies of the
// library's connection, the report lists them when there are any, and the clearing block runs
// however the report ends; other connections keep their inconsistencies.
#include <QDate>
#include <QPlainTextEdit>
#include <QTest>

#include "errors_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/grid_table_view.h"
#include "session/shared_routines.h"

namespace kavro::errors::test {
namespace {

using platform::Application;

constexpr const char* kRecord =
    "BEGIN  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
const std::string kAccountingError = "ORA-20001: CTB_ONLINE: lançamentos não contabilizados";
const QString kNoPrivilege = QStringLiteral("ORA-01031: insufficient privileges");

class AccountingErrorTest : public ErrorsTest {
  protected:
    // The report is the next modal window: `check` sees it, then Esc closes it.
    void ExpectReport(const std::function<void(TF_ProcessarContabilizacaoInconsistencia&)>& check) {
        script().ExpectModal(
            QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [check](QWidget&) {
                ASSERT_TRUE(F_ProcessarContabilizacaoInconsistencia);
                auto& report = *F_ProcessarContabilizacaoInconsistencia;
                check(report);
                QTest::keyClick(report.cxGrid1DBTableView1->Site(), Qt::Key_Escape);
            });
    }
};

TEST_F(AccountingErrorTest, RecordedInconsistenciesAreListedThenClearedOnThisConnectionOnly) {
    SetCompany(1);
    // The same user on another workstation, with inconsistencies of its own.
    engine::Connection& other = db().open("CONTADOR", Password());
    other.execute(kRecord);
    ASSERT_EQ(Inconsistencies(other), 2);

    ExpectReport([this](TF_ProcessarContabilizacaoInconsistencia& report) {
        EXPECT_EQ(report.Caption(), QStringLiteral("Inconsistências Contábeis"));
        EXPECT_EQ(report.Q_Inconsistencia->FetchedCount(), 2);
        EXPECT_EQ(report.cxGrid1DBTableView1->FooterText(*report.cxGrid1DBTableView1CODIGO_EMPRESA),
                  QStringLiteral("Total:2"));
        EXPECT_EQ(report.sEmpresaContabil, session::GetNomeEmpresa(1));
        EXPECT_FALSE(report.sEmpresaContabil.isEmpty());
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(report.sPeriodoContabil, today + QStringLiteral(" a ") + today);
        // Listed by date: the unbalanced document of 15/03, then the unknown account of 25/03.
        report.Q_Inconsistencia->First();
        EXPECT_EQ(report.Q_Inconsistencia->FieldByName(QStringLiteral("CHAVE")).AsInteger(), 7002);
        EXPECT_FALSE(Erro().isVisible());
    });
    Raise(kAccountingError);
    EXPECT_FALSE(script().Pending());
    EXPECT_TRUE(script().Boxes().empty());
    EXPECT_EQ(Inconsistencies(User()), 0);
    EXPECT_EQ(Inconsistencies(other), 2);
    // No dialog, and the copy command's texts are untouched.
    EXPECT_TRUE(Erro().sMensagemTecnica.isEmpty());
    // The report was released.
    FlushReleases();
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
}

TEST_F(AccountingErrorTest, NothingRecordedShowsNothingButStillClears) {
    db().execute("update kavro_fis.lancamento_contabil set situacao = 'C'");
    Raise(kAccountingError);  // no window expected
    EXPECT_TRUE(script().Boxes().empty());
    FlushReleases();
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());

    // The clearing block ran: without the right to delete it fails, and says so.
    db().execute("REVOKE DELETE ON kavro_fis.inconsistencia_contabilizacao FROM kavro_app");
    ExpectHandlerFailure(kAccountingError, kNoPrivilege);
    Raise(kAccountingError);
    EXPECT_FALSE(script().Pending());
}

TEST_F(AccountingErrorTest, AReportThatCannotOpenStillClearsAndSaysWhy) {
    db().execute("REVOKE SELECT ON kavro_fis.inconsistencia_contabilizacao FROM kavro_app");
    // The report's query fails (the table is still there for the user, who may delete from it).
    ExpectHandlerFailure(kAccountingError, kNoPrivilege);
    Raise(kAccountingError);
    EXPECT_FALSE(script().Pending());
    EXPECT_FALSE(Erro().isVisible());
    FlushReleases();
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
    db().execute("GRANT SELECT ON kavro_fis.inconsistencia_contabilizacao TO kavro_app");
    EXPECT_EQ(Inconsistencies(User()), 0);

    // The library goes on: the next accounting error lists them.
    ExpectReport([](TF_ProcessarContabilizacaoInconsistencia& report) {
        EXPECT_EQ(report.cxGrid1DBTableView1->RecordCount(), 2);
    });
    Raise(kAccountingError);
    EXPECT_EQ(script().Boxes().size(), 1u);
}

TEST_F(AccountingErrorTest, WhenRecordingFailsNothingElseRuns) {
    User().execute(kRecord);
    db().execute("REVOKE EXECUTE ON kavro_fis.pkg_inconsistencia_contabil FROM kavro_app");
    ExpectHandlerFailure(kAccountingError, kNoPrivilege);
    Raise(kAccountingError);
    EXPECT_FALSE(script().Pending());
    // No report was made and the earlier records were not cleared.
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
    EXPECT_EQ(Inconsistencies(User()), 2);
}

}  // namespace
}  // namespace kavro::errors::test
