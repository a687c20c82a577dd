// The demo database's rights: its user, holding KAVRO_APP (and KAVRO_USER), runs every statement
// of the library and the host, and nothing that lets it see another company or touch other
// users' rows; the routines run with their owner's rights.
#include <gtest/gtest.h>

#include "demo/demo_database.h"
#include "demo_helpers.h"
#include "reports/report_statements.h"
#include "support/test_database.h"

namespace kavro::test {
namespace {

using engine::Value;

constexpr const char* kSetEmpresa = "BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;";
constexpr const char* kGetEmpresa = "select KAVRO.PKG_KAVRO.Get_Empresa EMPRESA from dual";

int failureCode(engine::Connection& connection, const std::string& sql, const Params& params = {}) {
    try {
        connection.execute(sql, params);
    } catch (const engine::Error& e) {
        return e.code();
    }
    return 0;
}

Value scalarOn(engine::Connection& connection, const std::string& sql) {
    engine::Cursor cursor(connection, sql);
    cursor.execute();
    return cursor.fetch() ? cursor.value(0) : Value();
}

class DemoRights : public ::testing::Test {
  protected:
    DemoRights() : password_(db_.addUser("VENDEDOR")) {
        db_.allowCompany(1, "VENDEDOR");
        db_.allowCompany(2, "VENDEDOR");
    }
    engine::Connection& seller() {
        if (!seller_) {
            seller_ = &db_.open("VENDEDOR", password_);
        }
        return *seller_;
    }

    TestDatabase db_{Content::Demo};
    std::string password_;
    engine::Connection* seller_ = nullptr;
};

TEST_F(DemoRights, TheUserRunsEveryStatementOfTheLibraryAndTheHost) {
    // Preparing a statement checks its rights; the ones with parameters are prepared only.
    for (const std::string sql : {
             std::string(reports::kCompanyListSql),
             std::string(reports::kShippingDetailsSql),
             std::string(reports::kInvoiceLookupSqlPrefix) + "2",
             std::string("SELECT i.id_invoice FROM kavro_ven.invoice i, kavro_ven.ordem_venda o "
                         "WHERE i.numero_invoice = :1 AND i.id_ordem_venda = o.id_ordem_venda"),
             std::string("select RAZAO_SOCIAL NOME from KAVRO_FIS.EMPRESA WHERE "
                         "Codigo_Empresa=:empresa"),
             std::string("SELECT LOGOTIPO FROM KAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                         "KAVRO.PKG_KAVRO.GET_EMPRESA"),
             std::string("select kavro.pkg_erro.mensagem_erro(:texto) from dual"),
             std::string("select i.* from kavro_fis.inconsistencia_contabilizacao i"),
         }) {
        EXPECT_NO_THROW(engine::Cursor(seller(), sql)) << sql;
    }
    // The host's hand-over, as the host writes it and DBSync reads and deletes it.
    EXPECT_EQ(failureCode(seller(),
                          "insert into kavro.kavro_session (name, c_value, n_value) values "
                          "(:name, :value, :ordem)",
                          {{"name", "*BDE*LANGUAGE"}, {"value", "2"}, {"ordem", 1}}),
              0);
    EXPECT_EQ(textOf(scalarOn(seller(),
                              "select c_value from kavro.kavro_session where name like "
                              "'*BDE*%' order by n_value")),
              "2");
    EXPECT_EQ(failureCode(seller(), "delete kavro.kavro_session where name like '*BDE*%'"), 0);
    // The set-up of a connection the library makes itself, and the shared routines.
    EXPECT_EQ(failureCode(seller(), "SET ROLE KAVRO_USER IDENTIFIED BY " + db_.rolePassword()), 0);
    EXPECT_EQ(failureCode(seller(), "BEGIN KAVRO.SET_NLS_PARAMETERS; END;"), 0);
    EXPECT_EQ(failureCode(seller(), kSetEmpresa, {{"empresa", 2.0}}), 0);
    EXPECT_EQ(numberOf(scalarOn(seller(), kGetEmpresa)), 2);
    EXPECT_EQ(numberOf(scalarOn(seller(),
                                "select count(*) from kavro_fis.empresa where "
                                "KAVRO.PERMISSAO_EMPRESA(codigo_empresa) = 1")),
              2);
    EXPECT_EQ(failureCode(seller(),
                          "BEGIN KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"),
              0);
    EXPECT_EQ(failureCode(seller(),
                          "BEGIN KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"),
              0);
}

TEST_F(DemoRights, NoCompanyBeyondThePermittedOnesAndNoOtherUsersRows) {
    EXPECT_EQ(failureCode(seller(), kSetEmpresa, {{"empresa", 1.0}}), 0);
    // The permission table is read by PERMISSAO_EMPRESA for its callers, never written by them.
    EXPECT_EQ(failureCode(seller(), "insert into kavro.permissao_empresa values (USER, 5)"), 942);
    EXPECT_EQ(failureCode(seller(), "update kavro.permissao_empresa set codigo_empresa = 5"), 942);
    EXPECT_EQ(failureCode(seller(), "select * from kavro.permissao_empresa"), 942);
    EXPECT_EQ(
        failureCode(seller(), "with p as (select * from kavro.permissao_empresa) select * from p"),
        942);
    EXPECT_EQ(numberOf(scalarOn(seller(), "select kavro.permissao_empresa(5) from dual")), 0);
    // SET_EMPRESA refuses a company the user may not see and keeps the session's company; nor can
    // the session state be written around it.
    try {
        seller().execute(kSetEmpresa, {{"empresa", 5.0}});
        FAIL() << "company 5 was accepted";
    } catch (const engine::Error& e) {
        EXPECT_EQ(e.code(), 20001);
        EXPECT_NE(std::string(e.what()).find("Company 5 is not among"), std::string::npos);
    }
    EXPECT_EQ(numberOf(scalarOn(seller(), kGetEmpresa)), 1);
    EXPECT_EQ(failureCode(seller(), "update temp.kavro_session_state set value = 5"), 1031);
    EXPECT_EQ(numberOf(scalarOn(seller(), kGetEmpresa)), 1);

    // Other users' inconsistencies: the table is temporary, so what the seller may delete (the
    // error dialog's clearing block does) is its own connection's rows; it writes none directly.
    db_.execute("BEGIN KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    const auto mine = [&] {
        return numberOf(db_.scalar("select count(*) from kavro_fis.inconsistencia_contabilizacao"));
    };
    const auto others = mine();
    ASSERT_GT(others, 0);
    EXPECT_EQ(numberOf(scalarOn(seller(),
                                "select count(*) from kavro_fis.inconsistencia_contabilizacao")),
              0);
    for (const char* sql : {"update kavro_fis.inconsistencia_contabilizacao set usuario = USER",
                            "insert into kavro_fis.inconsistencia_contabilizacao (usuario) "
                            "values ('X')"}) {
        EXPECT_EQ(failureCode(seller(), sql), 1031) << sql;
    }
    EXPECT_EQ(failureCode(seller(), "delete kavro_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(failureCode(seller(),
                          "BEGIN KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"),
              0);
    EXPECT_EQ(mine(), others);
    // Nor may it define anything or hand out rights.
    EXPECT_EQ(failureCode(seller(), "create table kavro.copia (a number)"), 1031);
    // The hand-over table every host starts with stays as it is, and none shadows it.
    EXPECT_EQ(failureCode(seller(), "drop table kavro.kavro_session"), 1031);
    for (const char* table : {"kavro.copia", "kavro_session"}) {
        EXPECT_EQ(failureCode(seller(), std::string("create global temporary table ") + table +
                                            " (a number) on commit preserve rows"),
                  1031)
            << table;
    }
    EXPECT_EQ(failureCode(seller(), "grant select on kavro.permissao_empresa to vendedor"), 1031);
    EXPECT_EQ(failureCode(seller(), "create user outro identified by senha"), 1031);
}

TEST(DemoAccounts, TheDemoUserIsNotTheAdministrator) {
    TemporaryFolder root("kavro-demo-rights-");
    const auto dir = root.path() / "demo";
    demo::DemoOptions options;
    options.database.passwordHashIterations = 1000;
    const demo::DemoAccounts accounts{"demo_admin", randomText(16), "demo", randomText(16),
                                      randomText(29)};
    demo::createDemoDatabase(dir, accounts, options);

    engine::ScopedConnection user(dir.string(), accounts.user, accounts.password);
    EXPECT_EQ(numberOf(scalarOn(user.get(),
                                "select count(*) from kavro_fis.empresa where "
                                "KAVRO.PERMISSAO_EMPRESA(codigo_empresa) = 1")),
              demo::kDemoUserCompanies);
    EXPECT_EQ(failureCode(user.get(), "create user other identified by secret"), 1031);
    EXPECT_EQ(failureCode(user.get(), "insert into kavro_fis.empresa (codigo_empresa) values (9)"),
              1031);

    engine::ScopedConnection admin(dir.string(), accounts.administrator,
                                   accounts.administratorPassword);
    EXPECT_EQ(numberOf(scalarOn(admin.get(),
                                "select count(*) from kavro_fis.empresa where "
                                "KAVRO.PERMISSAO_EMPRESA(codigo_empresa) = 1")),
              0);
    EXPECT_EQ(failureCode(admin.get(), "create user other identified by secret"), 0);
}

}  // namespace
}  // namespace kavro::test
