// The host's stored routines as the plug-in calls them: company permissions per user, readable
// error messages, and recording and clearing the accounting inconsistencies.
#include <gtest/gtest.h>

#include "demo/calendar.h"
#include "demo_helpers.h"
#include "support/test_database.h"

namespace kavro::test {
namespace {

using engine::Value;

constexpr const char* kPermission = "select KAVRO.PERMISSAO_EMPRESA(:empresa) from dual";

double permission(engine::Connection& connection, double company) {
    engine::Cursor cursor(connection, kPermission);
    cursor.bind("empresa", Value(company));
    cursor.execute();
    EXPECT_TRUE(cursor.fetch());
    return numberOf(cursor.value(0));
}

TEST(DemoPermissions, OneWhenTheConnectedUserHasARowForTheCompany) {
    TestDatabase db;
    db.addCompany(1, "Um");
    db.addCompany(2, "Dois");
    const std::string password = db.addUser("vendedor");
    db.allowCompany(1);
    db.allowCompany(2, "VENDEDOR");
    engine::Connection& seller = db.open("VENDEDOR", password);

    struct Case {
        engine::Connection* connection;
        double company;
        double expected;
    };
    const Case cases[] = {
        {&db.connection(), 1, 1}, {&db.connection(), 2, 0}, {&db.connection(), 3, 0},
        {&seller, 1, 0},          {&seller, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(permission(*c.connection, c.company), c.expected)
            << (c.connection == &seller ? "VENDEDOR" : db.user()) << ", company " << c.company;
    }
}

TEST(DemoErrorMessages, ReadableTextForKnownCodesOnly) {
    TestDatabase db;
    const auto readable = [&](const Value& text) {
        const Table t =
            db.select("select kavro.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", text}});
        EXPECT_EQ(t.columnNames(), std::vector<std::string>{"MENSAGEM"});
        return t.at(0, "MENSAGEM");
    };
    const std::string notFound = textOf(
        db.scalar("select mensagem from kavro.mensagem_erro where codigo_erro = 'ORA-00942'"));
    const std::string duplicate = textOf(
        db.scalar("select mensagem from kavro.mensagem_erro where codigo_erro = 'ORA-00001'"));
    ASSERT_FALSE(notFound.empty());

    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"ORA-00942: table or view does not exist", notFound},
        // Several codes: the first known one in the text counts.
        {"ORA-20001: CTB falhou\nORA-00001: unique constraint violated\nORA-00942: x", duplicate},
        {"ORA-06512: at line 3 ORA-00942: table or view does not exist", notFound},
        {"Access violation at address 0040A1B2", "Access violation at address 0040A1B2"},
        {"ORA-99999: unknown code", "ORA-99999: unknown code"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readable(Value(c.text)), Value(c.expected)) << c.text;
    }
    EXPECT_TRUE(readable(Value()).isNull());
}

// grava_inconsistencia records what keeps pending entries from being posted; the inconsistencies
// report lists them with its own statement, used here verbatim.
class DemoInconsistencies : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.addCompany(1, "Um");
        db_.allowCompany(1);
        db_.addAccount(1, "1.1", "Clientes");
        db_.addAccount(1, "3.1", "Receitas");
        const auto day = demo::dateOf(2024, 3, 8);
        const auto later = demo::dateOf(2024, 3, 9);
        // Balanced and pending: fine.
        db_.addAccountingEntry(1, day, 100, "NF", "A", "1.1", "D", 10.10);
        db_.addAccountingEntry(1, day, 100, "NF", "A", "3.1", "C", 10.10);
        // Debits 0.3 in three entries against credits 0.3: balanced despite binary fractions.
        db_.addAccountingEntry(1, day, 101, "NF", "B", "1.1", "D", 0.1);
        db_.addAccountingEntry(1, day, 101, "NF", "B", "1.1", "D", 0.2);
        db_.addAccountingEntry(1, day, 101, "NF", "B", "3.1", "C", 0.3);
        // Unbalanced and pending.
        db_.addAccountingEntry(1, later, 102, "INVOICE", "C", "1.1", "D", 100);
        db_.addAccountingEntry(1, later, 102, "INVOICE", "C", "3.1", "C", 90);
        // Pending on an account missing from the chart.
        db_.addAccountingEntry(1, day, 103, "ADIANTAMENTO", "D", "9.9", "D", 5);
        db_.addAccountingEntry(1, day, 103, "ADIANTAMENTO", "D", "3.1", "C", 5);
        // Unbalanced but already posted: not reported.
        db_.addAccountingEntry(1, day, 104, "NF", "E", "1.1", "D", 1, "C");
    }

    static constexpr const char* kList =
        "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
        "  from kavro_fis.inconsistencia_contabilizacao i\norder by i.data,\n"
        "         i.especie\n \n";

    Table listed() { return db_.select(kList); }
    // The list as another connection sees it.
    static Table listedOn(engine::Connection& connection) {
        return TestDatabase::selectOn(connection, kList);
    }

    static constexpr const char* kRecord =
        "BEGIN  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    static constexpr const char* kClear =
        "BEGIN  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

    TestDatabase db_;
};

TEST_F(DemoInconsistencies, RecordsUnbalancedDocumentsAndUnknownAccounts) {
    db_.execute(kRecord);
    const Table t = listed();
    ASSERT_EQ(t.rows.size(), 2u);
    // Ordered by date, then kind.
    EXPECT_EQ(numberOf(t.at(0, "CHAVE")), 103);
    EXPECT_EQ(textOf(t.at(0, "ESPECIE")), "ADIANTAMENTO");
    EXPECT_NE(textOf(t.at(0, "DESCRICAO")).find("9.9"), std::string::npos);
    EXPECT_EQ(numberOf(t.at(1, "CHAVE")), 102);
    EXPECT_EQ(textOf(t.at(1, "DOCUMENTO")), "C");
    EXPECT_EQ(numberOf(t.at(1, "CODIGO_EMPRESA")), 1);
    EXPECT_EQ(engine::formatDateTime(t.at(1, "DATA").asDateTime()), "2024-03-09 00:00:00");
    const std::string description = textOf(t.at(1, "DESCRICAO_ERRO"));
    EXPECT_NE(description.find("100.00"), std::string::npos) << description;
    EXPECT_NE(description.find("90.00"), std::string::npos) << description;

    // Recording again replaces the earlier records.
    db_.execute(kRecord);
    EXPECT_EQ(listed().rows.size(), 2u);
}

TEST_F(DemoInconsistencies, ClearingBlockEmptiesTheTable) {
    db_.execute(kRecord);
    db_.execute(kClear);
    EXPECT_TRUE(listed().rows.empty());
}

// The list is the recording connection's own: the clearing block (whose last step is a DELETE
// without condition) run on one connection leaves every other connection's list as it was, be it
// another user's or the same user's on another workstation.
TEST_F(DemoInconsistencies, ClearingKeepsEveryOtherConnectionsRecords) {
    const std::string password = db_.addUser("CONTADOR");
    db_.allowCompany(1, "CONTADOR");
    engine::Connection& accountant = db_.open("CONTADOR", password);
    engine::Connection& sameUser = db_.open(db_.user(), db_.password());
    accountant.execute(kRecord);
    sameUser.execute(kRecord);
    db_.execute(kRecord);
    ASSERT_EQ(listed().rows.size(), 2u);
    db_.execute(kClear);
    EXPECT_TRUE(listed().rows.empty());
    for (engine::Connection* other : {&accountant, &sameUser}) {
        const Table left = listedOn(*other);
        ASSERT_EQ(left.rows.size(), 2u);
        EXPECT_EQ(numberOf(left.at(0, "CHAVE")), 103);
        EXPECT_EQ(numberOf(left.at(1, "CHAVE")), 102);
    }
    EXPECT_EQ(textOf(listedOn(accountant).at(0, "USUARIO")), "CONTADOR");
    // Rows go with their connection, not with a clean-up that never ran.
    db_.close(sameUser);
    EXPECT_EQ(listedOn(db_.open(db_.user(), db_.password())).rows.size(), 0u);
}

TEST_F(DemoInconsistencies, OnlyTheCompaniesTheUserMaySeeAreRecorded) {
    // Company 2 has an unbalanced document on an account its chart lacks.
    db_.addCompany(2, "Dois");
    db_.addAccountingEntry(2, demo::dateOf(2024, 3, 8), 200, "NF", "F", "1.1", "D", 50);
    const std::string password = db_.addUser("CONTADOR");
    db_.allowCompany(2, "CONTADOR");
    engine::Connection& accountant = db_.open("CONTADOR", password);
    accountant.execute(kRecord);
    db_.execute(kRecord);
    const auto recorded = [&](engine::Connection& connection, const char* companies) {
        engine::Cursor cursor(connection,
                              "select count(*) from kavro_fis.inconsistencia_contabilizacao where "
                              "codigo_empresa " +
                                  std::string(companies));
        cursor.execute();
        EXPECT_TRUE(cursor.fetch());
        return numberOf(cursor.value(0));
    };
    EXPECT_EQ(recorded(accountant, "= 2"), 2);
    EXPECT_EQ(recorded(accountant, "<> 2"), 0);
    EXPECT_EQ(recorded(db_.connection(), "= 1"), 2);
    EXPECT_EQ(recorded(db_.connection(), "<> 1"), 0);
    // A user who may see no company records nothing.
    const std::string outsider = db_.addUser("ESTRANHO");
    engine::Connection& stranger = db_.open("ESTRANHO", outsider);
    stranger.execute(kRecord);
    EXPECT_EQ(recorded(stranger, "is not null"), 0);
}

TEST_F(DemoInconsistencies, NothingRecordedWhenAllPendingEntriesAreSound) {
    db_.execute("delete kavro_fis.lancamento_contabil where chave in (102, 103)");
    db_.execute(kRecord);
    EXPECT_TRUE(listed().rows.empty());
}

}  // namespace
}  // namespace kavro::test
