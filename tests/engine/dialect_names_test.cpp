// What the translator learns from the database itself: routine parameters for calls by name, and
// the columns of tables for (+) joins written without table names; and the refusals that come out
// through the engine as ORA errors.
#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

class DialectNames : public EngineTest {
  protected:
    DialectNames() {
        exec("CREATE TABLE kavro.p (id NUMBER, pname VARCHAR2(10))");
        exec("CREATE TABLE kavro.q (id NUMBER, p_id NUMBER, qv NUMBER)");
        exec("INSERT INTO kavro.p VALUES (1, 'one')");
        exec("INSERT INTO kavro.p VALUES (2, 'two')");
        exec("INSERT INTO kavro.q VALUES (10, 1, 7)");
        exec("INSERT INTO kavro.q VALUES (20, 1, 8)");
        db().createRoutine("KAVRO.PKG_NAMES.LABEL", "FUNCTION", {"p_text", "p_times"},
                           "SELECT :p_text || '*' || :p_times FROM dual");
        db().createRoutine("KAVRO.PKG_NAMES.KEEP", "PROCEDURE", {"p_id", "p_name"},
                           "INSERT INTO kavro.p (id, pname) VALUES (:p_id, :p_name)");
    }
};

TEST_F(DialectNames, RoutineArgumentsByNameFollowTheCatalogue) {
    EXPECT_EQ(value("SELECT kavro.pkg_names.label(p_times => 3, p_text => 'x') FROM dual"),
              Value("x*3"));
    EXPECT_EQ(
        value("SELECT kavro.pkg_names.label('y', p_times => :n) FROM dual", {{"n", Value(2)}}),
        Value("y*2"));
    EXPECT_EQ(failureOf([&] {
                  value("SELECT kavro.pkg_names.label(p_times => 3, p_other => 'x') FROM dual");
              }).code,
              6553);
    exec("BEGIN kavro.pkg_names.keep(p_name => 'three', p_id => 3); END;");
    EXPECT_EQ(value("SELECT pname FROM kavro.p WHERE id = 3"), Value("three"));
    EXPECT_EQ(failureOf([&] { exec("BEGIN kavro.pkg_names.keep(p_name => 'x'); END;"); }).code,
              6550);
}

TEST_F(DialectNames, UnqualifiedOuterJoinColumnsAreLearnedFromTheTables) {
    const std::string sql =
        "SELECT p.id, q.qv FROM kavro.p p, kavro.q q WHERE p.id = p_id(+) AND qv(+) = 8 "
        "ORDER BY p.id";
    EXPECT_EQ(query(sql), (std::vector<Row>{{Value(1.0), Value(8.0)}, {Value(2.0), Value()}}));
    // Once P has a QV too, the same text is ambiguous: what was learned is not kept.
    exec("ALTER TABLE kavro.p ADD qv NUMBER");
    EXPECT_EQ(failureOf([&] { query(sql); }).code, 918);
    EXPECT_EQ(failureOf([&] {
                  query("SELECT p.id FROM kavro.p p, kavro.q q WHERE p.id = q.p_id(+) AND id > 0");
              }).code,
              918);
}

TEST_F(DialectNames, RefusalsComeOutAsOracleErrors) {
    EXPECT_EQ(failureOf([&] { query("SELECT (SELECT qv FROM kavro.q) FROM dual"); }).code, 1427);
    EXPECT_EQ(failureOf([&] { query("SELECT pname, COUNT(*) FROM kavro.p"); }).code, 937);
    EXPECT_EQ(value("SELECT LISTAGG(qv, '+') WITHIN GROUP (ORDER BY qv DESC) FROM kavro.q"),
              Value("8+7"));
    EXPECT_EQ(query("SELECT ROWNUM, pname FROM kavro.p WHERE ROWNUM <= 1"),
              (std::vector<Row>{{Value(1.0), Value("one")}}));
}

}  // namespace
}  // namespace kavro::engine_tests
