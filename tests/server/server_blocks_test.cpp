// PL/SQL blocks on the server: the embedded engine's tables of blocks with Oracle's answers, the
// blocks the library and the host send, and a block as one unit inside the user's transaction.
#include <filesystem>

#include "demo/routine_file.h"
#include "plsql_block_cases.h"
#include "server_fixture.h"

namespace kavro::engine_tests {
namespace {

class ServerBlocks : public ServerTest {
  protected:
    ServerBlocks() {
        serverExec("ALTER SCHEMA \"KAVRO\" OWNER TO \"" + engine::upperName(user()) + "\"");
        prepareBlockTables(db());
    }

    // Runs each case through blockOutcome and compares it with the case's expected outcome; a
    // mismatch prints the block and its reason and the loop goes on, so one run reports every
    // failing case.
    void expectOutcomes(const std::vector<BlockCase>& cases) {
        for (const BlockCase& c : cases) {
            EXPECT_EQ(blockOutcome(db(), c), c.expected) << c.block << "  (" << c.why << ")";
        }
    }
};

TEST_F(ServerBlocks, VariablesAssignmentsAndTypes) {
    expectOutcomes(variableCases());
}

TEST_F(ServerBlocks, SelectIntoNeedsExactlyOneRow) {
    expectOutcomes(selectIntoCases());
}

TEST_F(ServerBlocks, ControlFlow) {
    expectOutcomes(controlFlowCases());
    // The control-flow cases must leave kavro.item with six rows; a count comes back as a float,
    // hence 6.0.
    EXPECT_EQ(value("select count(*) from kavro.item"), Value(6.0));
}

TEST_F(ServerBlocks, ExceptionsAndHandlers) {
    expectOutcomes(exceptionCases());
}

TEST_F(ServerBlocks, ReturningIntoAndSqlStatements) {
    expectOutcomes(returningCases());
}

// The block inserts n = 1, then notes 2, 3 and 4 (i + 1 for i in 1..3), then raises; all four rows
// must go while the rows 0 and 9 around it, in the same transaction, survive.
TEST_F(ServerBlocks, ABlockThatFailsHalfWayLeavesNothingAndTheTransactionGoesOn) {
    engine::Transaction transaction(db());
    exec("insert into kavro.answer values (0, 'before')");
    const Failure f = failureOf([&] {
        exec(
            "begin insert into kavro.answer values (1, 'a'); for i in 1..3 loop "
            "kavro.note(i + 1, 'b'); end loop; raise_application_error(-20001, 'stop'); end;");
    });
    // The code is the number after ORA- in the message, without its sign.
    EXPECT_EQ(f.code, 20001);
    EXPECT_EQ(f.message, "ORA-20001: stop");
    exec("insert into kavro.answer values (9, 'after')");
    transaction.commit();
    const auto all = query("select v from kavro.answer order by n");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0][0], Value("before"));
    EXPECT_EQ(all[1][0], Value("after"));
}

// With no transaction open, the block's two notes are committed when it ends, which is why a
// second connection already counts them.
TEST_F(ServerBlocks, ABlockOutsideATransactionCommitsWhatItDid) {
    exec("begin kavro.note(1, 'one'); kavro.note(2, 'two'); end;");
    Connection& other = open();
    EXPECT_EQ(scalar(other, "select count(*) from kavro.answer"), Value(2.0));
}

// The blocks the library and the host send: a procedure without arguments, one with the
// caller's bind, and the error dialog's accounting blocks with the demo's own routines.
TEST_F(ServerBlocks, TheHostsBlocksRunTheDemosRoutines) {
    // The body deletes row 0 before inserting it, so repeated calls keep a single row: the call
    // with 5 is replaced by the call with 6.
    db().createRoutine("KAVRO.PKG_STATE.SET_VALUE", "PROCEDURE", {"p_value NUMBER"},
                       "delete from kavro.answer where n = 0; "
                       "insert into kavro.answer values (0, :p_value)");
    db().createRoutine("KAVRO.RESET_STATE", "PROCEDURE", {}, "delete from kavro.answer");
    exec("BEGIN KAVRO.PKG_STATE.SET_VALUE(:empresa); END;", {{"empresa", Value(5)}});
    exec("BEGIN KAVRO.PKG_STATE.SET_VALUE(:empresa); END;", {{"empresa", Value(6)}});
    // Column v is text, so the bound number comes back as "6".
    EXPECT_EQ(value("select v from kavro.answer where n = 0"), Value("6"));
    exec("BEGIN KAVRO.RESET_STATE; END;");
    EXPECT_EQ(value("select count(*) from kavro.answer"), Value(0.0));

    const std::string owner = engine::upperName(user());
    // The accounting tables and routines live in KAVRO_FIS, so that schema must belong to the test
    // user too.
    serverExec("ALTER SCHEMA \"KAVRO_FIS\" OWNER TO \"" + owner + "\"");
    exec(
        "CREATE TABLE kavro.permissao_empresa (usuario VARCHAR2(30) NOT NULL, "
        "codigo_empresa NUMBER(4) NOT NULL)");
    // The user may see company 1 only, which keeps company 2's entry out of the report.
    exec("INSERT INTO kavro.permissao_empresa VALUES (:u, 1)", {{"u", owner}});
    exec(
        "CREATE TABLE kavro_fis.plano_conta (codigo_empresa NUMBER(4), conta VARCHAR2(20), "
        "descricao VARCHAR2(100))");
    exec(
        "CREATE TABLE kavro_fis.lancamento_contabil (id_lancamento NUMBER(12), codigo_empresa "
        "NUMBER(4), data DATE, chave NUMBER(12), especie VARCHAR2(30), documento VARCHAR2(30), "
        "conta VARCHAR2(20), natureza VARCHAR2(1), valor NUMBER(15,2), situacao VARCHAR2(1))");
    exec(
        "CREATE TABLE kavro_fis.inconsistencia_contabilizacao (codigo_empresa NUMBER(4), data "
        "DATE, chave NUMBER(12), especie VARCHAR2(30), documento VARCHAR2(30), descricao_erro "
        "VARCHAR2(4000), usuario VARCHAR2(30), data_registro DATE)");
    exec("INSERT INTO kavro_fis.plano_conta VALUES (1, '1.1', 'Caixa')");
    // Document 10 is unbalanced and posts to an account missing from the chart; company 2's
    // entries are not the user's to see.
    exec(
        "INSERT INTO kavro_fis.lancamento_contabil VALUES (1, 1, DATE '2024-05-02', 10, 'NF', "
        "'100', '1.1', 'D', 50, 'P')");
    exec(
        "INSERT INTO kavro_fis.lancamento_contabil VALUES (2, 1, DATE '2024-05-02', 10, 'NF', "
        "'100', '9.9', 'C', 40, 'P')");
    exec(
        "INSERT INTO kavro_fis.lancamento_contabil VALUES (3, 2, DATE '2024-05-02', 11, 'NF', "
        "'101', '1.1', 'X', 1, 'P')");
    // Only the permission routine and the KAVRO_FIS routines are loaded from the demo's routine
    // files; the others are not needed here.
    for (const auto& r : demo::readRoutines(std::filesystem::path(KAVRO_SQL_DIR) / "routines")) {
        if (r.name == "KAVRO.PERMISSAO_EMPRESA" || r.name.starts_with("KAVRO_FIS.")) {
            db().createRoutine(r.name, r.kind, r.parameters, r.body);
        }
    }
    // The block is written with a double space and no space before END.
    exec("BEGIN  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    const auto found = query(
        "select chave, descricao_erro, usuario from kavro_fis.inconsistencia_contabilizacao "
        "order by descricao_erro");
    // Two problems, both for key 10; ordered by text, the missing account sorts before the
    // unbalanced entry.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0][1], Value("Conta contábil 9.9 não cadastrada no plano de contas da "
                                 "empresa 1."));
    EXPECT_EQ(found[1][1], Value("Lançamento desbalanceado: débitos 50.00, créditos 40.00."));
    // The recording routine stores the user running the block, here the schema owner's upper-cased
    // name.
    EXPECT_EQ(found[0][2], Value(owner));
    // Clears through the package and then deletes in the same block, so the table must end empty.
    exec(
        "BEGIN  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(value("select count(*) from kavro_fis.inconsistencia_contabilizacao"), Value(0.0));
}

TEST_F(ServerBlocks, ABlockCallsAFunctionAndRoutinesCallEachOther) {
    // The function's body is a single SELECT whose value is returned, so twice(4) gives 8.
    db().createRoutine("KAVRO.TWICE", "FUNCTION RETURN NUMBER", {"p_x NUMBER"},
                       "SELECT :p_x * 2 FROM dual");
    db().createRoutine("KAVRO.NOTE_TWICE", "PROCEDURE", {"p_n NUMBER"},
                       "insert into kavro.answer values (:p_n, kavro.twice(:p_n))");
    // t = 8 is noted as row 1; note_twice(5) inserts row 5 with twice(5) = 10; ordered by n, the
    // texts are "8" then "10".
    exec(
        "declare t number; begin t := kavro.twice(4); kavro.note(1, t); kavro.note_twice(5); "
        "end;");
    const auto all = query("select v from kavro.answer order by n");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0][0], Value("8"));
    EXPECT_EQ(all[1][0], Value("10"));
    // A wrong call names the routine as the embedded engine does.
    const Failure f = failureOf([&] { exec("begin kavro.note_twice(1, 2); end;"); });
    // Calling a routine with the wrong number of arguments gives ORA-06550 carrying PLS-00306.
    EXPECT_EQ(f.code, 6550);
    EXPECT_NE(f.message.find("PLS-00306"), std::string::npos) << f.message;
}

}  // namespace
}  // namespace kavro::engine_tests
