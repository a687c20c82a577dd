// Oracle's types through the translator and the functions: dates against text, implicit
// conversions, columns that check what is stored in them, and the session's formats as
// KAVRO.SET_NLS_PARAMETERS records them. Each case is a statement, Oracle's answer and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "case_table.h"
#include "dialect/translate/splitter.h"
#include "oracle_db.h"
#include "session_triggers.h"

namespace kavro::test {
namespace {

// One row of a table that expectCases checks: `expected` is matched exactly against what answer()
// returns. So a statement that is not a query and succeeds expects "", and one that fails expects
// just the ORA code, with no message after it.
struct Case {
    const char* statement;
    const char* expected;  // the first row's values joined by '|' ("<null>" for Null,
                           // "<no row>"), or the ORA code the statement fails with
    const char* why;
};

// Root of the SQL scripts: the schema and base folders run by the constructor and the routines
// folder read by setNlsParameters.
const std::filesystem::path kSql = KAVRO_SQL_DIR;

// The test database at 10:30 on 8 March 2024, with the schemas, the session settings table, the
// session state (as each connection of the engine has it) and a table of every column type.
class Types : public testing::Test {
  protected:
    // The second argument gives the database a fixed clock. SYSDATE is therefore always 8 March
    // 2024, so cases such as "sysdate > '07-mar-24'" and a date turned into the nine characters
    // 08-MAR-24 give the same answer on every run.
    Types() : db("KAVRO_DEMO", [] { return std::string("2024-03-08 10:30:00"); }) {
        // The state table is made with raw SQLite before installSessionSettings is handed its
        // name, so it exists when the settings are installed. The SessionFormats test later
        // updates and empties temp.kavro_session_state to change the formats mid-test.
        db.raw("CREATE TEMP TABLE KAVRO_SESSION_STATE (NAME TEXT PRIMARY KEY, VALUE)");
        engine::installSessionSettings(db.handle(), "KAVRO_SESSION_STATE");
        db.runScripts(kSql / "schema");
        db.runScripts(kSql / "base");
        // Each column exercises one rule: n NUMBER(5) for digit count, m NUMBER(15,2) for rounding
        // to the scale, v VARCHAR2(5) for length, c CHAR(3) for blank padding, d for dates and f
        // as an unconstrained NUMBER. Unlike the state table, it is made through execute, the same
        // path as the statements under test.
        db.execute(
            "create table kavro.tipos (n number(5), m number(15,2), v varchar2(5), c char(3), "
            "d date, f number)");
    }

    // KAVRO.SET_NLS_PARAMETERS: the statements of its body, as the catalogue keeps them.
    void setNlsParameters() {
        // Opened in binary mode so the bytes reach the splitter as they are in the file. If the
        // file cannot be opened, the iterators read nothing and the body is empty.
        std::ifstream in(kSql / "routines" / "kavro.set_nls_parameters.sql", std::ios::binary);
        // istreambuf_iterator reads every character, whitespace included, so the whole file ends
        // up in one string.
        const std::string body{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        // The routine's body is split into its separate statements, which run one after another in
        // file order, as the routine itself would run them.
        for (const auto& statement : engine::dialect::splitStatements(body)) {
            db.execute(statement);
        }
    }

    // Translates first only to learn the statement's kind. A non-query is executed and gives "" on
    // success; a query gives only its first row. Translation errors fall inside the try too, so a
    // type error found while translating comes back as its ORA code, just like one raised while
    // running.
    std::string answer(const std::string& statement, const Params& params = {}) {
        try {
            const auto t = db.translate(statement);
            if (t.kind != engine::dialect::StatementKind::Query) {
                db.execute(statement, params);
                return "";
            }
            const Rows r = db.query(statement, params);
            // A query with no rows is reported as "<no row>", which keeps it apart from a row
            // whose single value is empty text.
            if (r.rows.empty()) {
                return "<no row>";
            }
            std::string out;
            for (std::size_t i = 0; i < r.rows[0].size(); ++i) {
                // The separator goes only between values, so three values 8, 1239 and x give
                // "8|1239|x".
                out += (i ? "|" : "") + shownValue(r.rows[0][i]);
            }
            return out;
        } catch (const std::exception& e) {
            // Any std::exception, from translate, execute or query, becomes the bare ORA code that
            // Case.expected holds.
            return oraCodeOf(e);
        }
    }

    // EXPECT rather than ASSERT, so every case runs even after one fails. The cases run in order
    // on the same database, so an INSERT or UPDATE in one case changes what the later cases see.
    void expectCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(answer(c.statement), c.expected) << c.statement << "\n  why: " << c.why;
        }
    }

    // gtest builds a new Types for each TEST_F, so every test gets its own db from the
    // constructor.
    OracleDb db;
};

// setNlsParameters is never called here, so every case is read with the default session formats.
TEST_F(Types, DatesAgainstTextAndDateFunctionsByTheDefaultSession) {
    expectCases({
        {"select to_char(date '2024-03-08') from dual", "08-MAR-24",
         "a date shown without a format uses the default DD-MON-RR"},
        {"select 'on ' || date '2024-03-08' from dual", "on 08-MAR-24",
         "|| shows a date in the session's date format too"},
        {"select count(*) from dual where date '2024-03-08' = '08-MAR-24'", "1",
         "text compared with a date is read by the session's date format"},
        {"select count(*) from dual where date '2024-03-08' > '01-MAR-2024'", "1",
         "RR takes a four-digit year as well"},
        {"select count(*) from dual where sysdate > '07-mar-24'", "1",
         "month names are matched regardless of case; SYSDATE is a date"},
        {"select count(*) from dual where date '2024-03-08' = '08/03/2024'", "ORA-01843",
         "'03' is no month name for MON"},
        {"select count(*) from dual where date '2024-03-08' = '08-MAR-24 garbage'", "ORA-01830",
         "text left over after the format"},
        {"select count(*) from dual where sysdate > 1", "ORA-00932",
         "a date is never compared with a number"},
        {"select date '2024-02-30' from dual", "ORA-01847", "an impossible date literal"},
        {"select date '2024-13-01' from dual", "ORA-01843", "month 13"},
        {"select to_date('30/02/2024', 'DD/MM/YYYY') from dual", "ORA-01847",
         "TO_DATE refuses an impossible date"},
        {"select add_months(date '2024-01-31', 1) from dual", "2024-02-29 00:00:00",
         "a day the new month lacks becomes its last day"},
        {"select add_months(date '2024-02-29', 1) from dual", "2024-03-31 00:00:00",
         "the last day of a month stays the last day"},
        {"select add_months(date '2024-02-29', -12.7) from dual", "2023-02-28 00:00:00",
         "fractions of months are dropped; back a year to a shorter February"},
        {"select add_months('31-JAN-24', 1) from dual", "2024-02-29 00:00:00",
         "text where a date is wanted is read by the session's format"},
        {"select last_day(to_date('2023-02-10 13:45', 'YYYY-MM-DD HH24:MI')) from dual",
         "2023-02-28 13:45:00", "LAST_DAY keeps the time of day"},
        {"select months_between(date '2024-03-31', date '2024-02-29') from dual", "1",
         "both last days of their months: whole months"},
        {"select months_between(date '2024-03-15', date '2024-02-01') from dual",
         "1.4516129032258065", "otherwise the days count in 31-day months: 1 + 14/31"},
        {"select months_between(date '2024-01-01', date '2024-03-01') from dual", "-2",
         "an earlier first date gives a negative number"},
        {"select next_day(date '2024-03-08', 'MONDAY') from dual", "2024-03-11 00:00:00",
         "the first Monday after Friday 8 March"},
        {"select next_day(date '2024-03-11', 'mon') from dual", "2024-03-18 00:00:00",
         "always a later date; abbreviations in any case"},
        {"select next_day(date '2024-03-08', 'FUNDAY') from dual", "ORA-01846",
         "not a day of the week"},
        {"select add_months(null, 1) from dual", "<null>", "Null in, Null out"},
        {"select length(date '2024-03-08') || substr(date '2024-03-08', 4) from dual", "9MAR-24",
         "text functions read a date as its text in the session's format"},
    });
}

TEST_F(Types, ImplicitConversionsBetweenTextNumbersAndDates) {
    // With rows (10,'9') and (2,'10'), compared as numbers "v > 9" matches only '10' (count 1),
    // whereas a text comparison would also count '9'. "n between '3' and '10'" keeps only 10, and
    // "1 minus n" keeps 1 because n holds only 10 and 2.
    db.execute("insert into kavro.tipos (n, v) values (10, '9')");
    db.execute("insert into kavro.tipos (n, v) values (2, '10')");
    expectCases({
        {"select count(*) from dual where '10' > 9", "1",
         "text against a number is compared as a number, not as text"},
        {"select count(*) from dual where 'abc' = 1", "ORA-01722", "text that is no number"},
        {"select count(*) from kavro.tipos where v > 9", "1",
         "a text column against a number: its values become numbers"},
        {"select count(*) from kavro.tipos where n = '10'", "1",
         "a quoted number against a NUMBER column"},
        {"select count(*) from (select n + 0 qtd from kavro.tipos) where \"QTD\" > '5'", "1",
         "a computed number of an inline view, as the lookup dialogs wrap a caller's SQL"},
        {"with q as (select n + 0 qtd from kavro.tipos) select count(*) from q where qtd > '5'",
         "1", "the same through a WITH table"},
        {"select count(*) from kavro.tipos where n in ('2', '10')", "2",
         "IN converts its text items the same way"},
        {"select count(*) from kavro.tipos where n between '3' and '10'", "1", "BETWEEN too"},
        {"select '1' + 1 from dual", "2", "text in arithmetic is a number"},
        {"select decode(1, 1, 'a', 2) from dual", "a", "DECODE: the first result is text"},
        {"select decode(2, 1, 'a', 2) from dual", "2",
         "the default takes the first result's type: text"},
        {"select decode(2, 1, 1, '7') from dual", "7", "the first result is a number"},
        {"select decode(2, 1, 1, 'x') from dual", "ORA-01722",
         "a text result that is no number cannot take the first result's type"},
        {"select decode(2, 1, sysdate, 2) from dual", "ORA-00932", "a number cannot be a date"},
        {"select case when 1 = 1 then 1 else 'a' end from dual", "ORA-00932",
         "CASE refuses results of different types"},
        {"select case 1 when 'a' then 1 end from dual", "ORA-00932",
         "and a simple CASE an operand of another type than its WHEN"},
        {"select case when 1 = 0 then null else 2 end from dual", "2", "Null fits any type"},
        {"select nvl(to_number(null), '5') + 1 from dual", "6",
         "NVL takes the type of its first argument"},
        {"select 1 from dual union select 'a' from dual", "ORA-01790",
         "UNION of a number and a text column"},
        {"select sysdate from dual union all select 1 from dual", "ORA-01790",
         "UNION ALL of a date and a number"},
        {"select 'a' x from dual union select null from dual order by 1", "a",
         "a Null column fits"},
        {"select 1 from dual minus select n from kavro.tipos", "1",
         "MINUS of numbers with numbers"},
    });
}

// Binds arrive as text Values, so their type comes only from what they are compared with.
TEST_F(Types, BindsAreConvertedToTheTypeTheyAreComparedWith) {
    // Text "2" against the number 2 is read as a number and matches.
    EXPECT_EQ(answer("select 1 from dual where :x = 2", {{"x", Value("2")}}), "1")
        << "a bind given as text against a number";
    EXPECT_EQ(answer("select 1 from dual where :x = 2", {{"x", Value("2.0")}}), "1");
    // "two" cannot be read as a number, so the comparison fails with ORA-01722 rather than simply
    // not matching.
    EXPECT_EQ(answer("select 1 from dual where :x = 2", {{"x", Value("two")}}), "ORA-01722");
    EXPECT_EQ(
        answer("select 1 from dual where date '2024-03-08' = :d", {{"d", Value("08-MAR-24")}}), "1")
        << "a text bind against a date: the session's date format";
    EXPECT_EQ(answer("select 1 from dual where date '2024-03-08' = :d",
                     {{"d", Value("2024-03-08 00:00:00")}}),
              "1")
        << "a date-time bind arrives in the stored form";
    // A bind plus a number may be a date: it is neither refused nor converted as a number.
    const std::string sum = db.translate("select 1 from dual where sysdate > :d + 1").sql;
    // Only the translated SQL is inspected; the statement is never run.
    EXPECT_EQ(sum.find("TO_NUMBER"), std::string::npos) << sum;
}

TEST_F(Types, ComparisonsOfLikeTypesStaySqlitesOwnSoIndexesServe) {
    // Column against column or against a literal of its own type: the translation must carry no
    // conversion wrapper on either side.
    const std::string plain =
        db.translate(
              "select 1 from kavro.tipos a, kavro.tipos b where a.n = b.n and a.n = 5 "
              "and a.v = 'x' and a.d = b.d")
            .sql;
    EXPECT_EQ(plain.find("TO_NUMBER"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("ORA_TEXT_TO_DATE"), std::string::npos) << plain;
    const std::string converted =
        db.translate("select * from (select n qtd from kavro.tipos) where \"QTD\" > '1'").sql;
    // A number compared with text gets TO_NUMBER on the text literal, leaving the column reference
    // "QTD" unwrapped.
    EXPECT_NE(converted.find("\"QTD\" > TO_NUMBER('1')"), std::string::npos) << converted;
    // A computed date is a date field, as SYSDATE is.
    const auto hints = db.translate("select add_months(d, 1), d, n from kavro.tipos").columnHints;
    // One hint per selected column. Only the first, the result of ADD_MONTHS, is checked here.
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(hints[0], engine::FieldType::DateTime);
}

// A CHAR key compares blank-padded and its index still finds the row: the column and its index
// share the collation, so SQLite searches the index rather than reading the table.
TEST_F(Types, AnIndexServesEqualityOnACharKey) {
    db.execute("create index kavro.tipos_c on kavro.tipos (c)");
    // Stored as 'ab ' in CHAR(3), as the final check's "ab |" shows.
    db.execute("insert into kavro.tipos (c) values ('ab')");
    const std::string sql = db.translate("select c from kavro.tipos where c = 'ab'").sql;
    std::string plan;
    // EXPLAIN QUERY PLAN is run raw on the translated SQL. The last column of each plan row is its
    // detail text, and these are gathered one per line.
    for (const auto& row : db.raw("EXPLAIN QUERY PLAN " + sql).rows) {
        plan += shownValue(row.back()) + "\n";
    }
    // "(C=?)" after the index name means SQLite searches the index by C rather than scanning it or
    // the table.
    EXPECT_NE(plan.find("INDEX TIPOS_C (C=?)"), std::string::npos) << plan;
    // answerOf is a separate helper from this fixture's answer() and takes the database directly.
    EXPECT_EQ(answerOf(db, "select c || '|' from kavro.tipos where c = 'ab'"), "ab |");
}

// NVL2 and DECODE give the type of their results, so what is compared with them converts and a
// date they give is a date field.
TEST_F(Types, Nvl2AndDecodeTakeTheTypeOfTheirResults) {
    expectCases({
        {"select count(*) from dual where nvl2(1, date '2024-03-08', null) = '08-MAR-24'", "1",
         "NVL2 of a date is a date: the text is read by the session's date format"},
        {"select count(*) from dual where nvl2(1, 20, null) > '5'", "1",
         "NVL2 of a number is a number: compared with text as numbers, 20 > 5"},
        {"select nvl2(null, 1, date '2024-03-08') from dual", "ORA-00932",
         "its third argument takes the type of the second: a date cannot become a number"},
        {"select count(*) from dual where decode(1, 1, date '2024-03-08') = '08-MAR-24'", "1",
         "DECODE of a date is a date"},
        {"select count(*) from dual where decode(1, 1, 20) > '5'", "1",
         "DECODE of a number is a number"},
    });
    // Hints are optional: a date result gives DateTime, while text from DECODE gives no hint at
    // all.
    const auto hints = db.translate(
                             "select nvl2(n, sysdate, null), decode(n, 1, d), "
                             "decode(n, 1, 'x') from kavro.tipos")
                           .columnHints;
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(hints[0], engine::FieldType::DateTime);
    EXPECT_EQ(hints[1], engine::FieldType::DateTime);
    EXPECT_FALSE(hints[2].has_value());
}

TEST_F(Types, ColumnsCheckWhatIsStoredInThem) {
    // Every insert in this first list is refused. The closing count of 0 shows that none of them,
    // including the INSERT ... SELECT ones, left a row behind.
    expectCases({
        {"insert into kavro.tipos (n) values (123456)", "ORA-01438", "six digits into NUMBER(5)"},
        {"insert into kavro.tipos (n) values (99999.6)", "ORA-01438",
         "rounded to the scale first, then too many digits"},
        {"insert into kavro.tipos (v) values ('abcdefgh')", "ORA-12899",
         "eight characters into VARCHAR2(5)"},
        {"insert into kavro.tipos (n) values ('abc')", "ORA-01722", "words into a NUMBER"},
        {"insert into kavro.tipos (d) values ('not a date')", "ORA-01858",
         "text that does not fit the date format"},
        {"insert into kavro.tipos (d) values (date '2023-02-29')", "ORA-01847",
         "an impossible date never gets in"},
        {"insert into kavro.tipos (d) values (5)", "ORA-00932", "a number into a DATE"},
        {"insert into kavro.tipos (n) values (sysdate)", "ORA-00932", "a date into a NUMBER"},
        {"insert into kavro.tipos (v) select 'abcdefgh' from dual", "ORA-12899",
         "INSERT ... SELECT checks every row"},
        {"insert into kavro.tipos (n, v) select 1, sysdate from dual", "ORA-12899",
         "a date into text becomes 08-MAR-24: nine characters"},
        {"select count(*) from kavro.tipos", "0", "nothing refused was stored"},
    });
    // Traced: 12345.4 becomes 12345 in NUMBER(5), 1.235 becomes 1.24 in NUMBER(15,2), 'a' becomes
    // 'a  ' in CHAR(3), and f keeps 1.239 unrounded.
    db.execute(
        "insert into kavro.tipos (n, m, v, c, d, f) values "
        "(12345.4, 1.235, 'ação!', 'a', '08-MAR-24', 1.239)");
    // No column list, so the values go to n, m, v, c, d, f in order: '42' is stored as 42, '7.5e0'
    // as 7.5 and 1.5 as the text '1.5'.
    db.execute("insert into kavro.tipos values ('42', '7.5e0', 1.5, null, null, null)");
    // Only the first row has f > 1, since the second row's f is Null. So one row is added: 7.6
    // rounds to 8 in n, and 1.239 * 1000 = 1239 fits m.
    db.execute("insert into kavro.tipos (n, m) select 7.6, f * 1000 from kavro.tipos where f > 1");
    // Each row is picked out by a value it alone holds: v 'ação!', v '1.5' and n 8.
    expectCases({
        {"select n, m, v, c, d, f from kavro.tipos where v = 'ação!'",
         "12345|1.24|ação!|a  |2024-03-08 00:00:00|1.239",
         "NUMBER(5) rounds to a whole number, NUMBER(15,2) to cents (1.235 is 1.24 in "
         "decimals), five characters with accents fit VARCHAR2(5), CHAR(3) pads, text becomes "
         "a date, NUMBER keeps its digits"},
        {"select n, m, v from kavro.tipos where v = '1.5'", "42|7.5|1.5",
         "without a column list every column in order; text into numbers, a number into text"},
        {"select n, m from kavro.tipos where n = 8", "8|1239",
         "INSERT ... SELECT rounds and stores like VALUES"},
    });
}

TEST_F(Types, UpdatesCheckTheirValuesAndRefuseWithoutChanging) {
    // A single row (1, 'abc'). Each refused UPDATE below must leave it unchanged, which the middle
    // select checks.
    db.execute("insert into kavro.tipos (n, v) values (1, 'abc')");
    // The list runs in order: four refusals, a check that nothing changed, then an update that
    // fits and a check of what it stored.
    expectCases({
        {"update kavro.tipos set n = 99999.6", "ORA-01438", "rounds to 100000: six digits"},
        {"update kavro.tipos set v = v || 'xyz'", "ORA-12899", "six characters"},
        {"update kavro.tipos set (n, v) = (select 2, 'abcdef' from dual)", "ORA-12899",
         "a row of a subquery is checked too"},
        {"update kavro.tipos set d = '31-FEB-24'", "ORA-01847", "no 31 February"},
        {"select n, v from kavro.tipos", "1|abc", "the row is as it was"},
        {"update kavro.tipos set (n, v) = (select 2.5, 'de' from dual)", "", "both values fit"},
        {"select n, v from kavro.tipos", "3|de", "NUMBER(5) rounds 2.5 away from zero"},
    });
}

TEST_F(Types, SessionFormatsFollowWhatSetNlsParametersRecorded) {
    // From here on, the formats come from the rows the routine wrote to the session state table,
    // not from the defaults.
    setNlsParameters();  // Brazilian Portuguese, DD/MM/YYYY, ',' decimal, '.' groups, R$
    expectCases({
        {"select to_char(1234.5, 'FM999G999D99') from dual", "1.234,5",
         "G and D are the session's characters"},
        {"select to_char(1234.5, 'FM9,999.99') from dual", "1,234.5",
         "',' and '.' in a picture stay themselves"},
        {"select to_char(1234.5, 'FML9G999D00') from dual", "R$1.234,50",
         "L is the session's currency"},
        {"select to_char(1.5) from dual", "1,5", "a number as text uses the decimal comma"},
        {"select 'x' || 1.5 from dual", "x1,5", "|| too"},
        {"select to_char(date '2024-03-08') from dual", "08/03/2024", "the session's date format"},
        {"select to_char(date '2024-03-08', 'DD \"de\" FMMonth \"de\" YYYY') from dual",
         "08 de Março de 2024", "month names in Portuguese"},
        {"select to_char(date '2024-03-08', 'Day') from dual", "Sexta-feira  ",
         "day names pad to the longest, SEGUNDA-FEIRA"},
        {"select to_char(date '2024-03-05', 'DY') from dual", "TER",
         "abbreviations are the first three letters"},
        {"select to_date('08/03/2024') from dual", "2024-03-08 00:00:00",
         "TO_DATE without a format reads the session's format"},
        {"select to_date('8 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY') from dual",
         "2024-03-08 00:00:00", "Portuguese names in any case"},
        {"select to_number('1.234,5', '9G999D9') from dual", "1234.5", "TO_NUMBER with G and D"},
        {"select to_number('12,5') from dual", "12.5", "the decimal comma"},
        {"select to_number('12.5') from dual", "ORA-01722",
         "a point is no decimal character in this session"},
        {"select count(*) from dual where date '2024-03-08' = '08/03/2024'", "1",
         "dates against text by DD/MM/YYYY"},
        {"select next_day(date '2024-03-08', 'SEGUNDA-FEIRA') from dual", "2024-03-11 00:00:00",
         "NEXT_DAY takes the session's day names"},
    });
    // '1,5' is read with the session's decimal comma and stored in m as 1.5, while 2.25 written
    // into the text column v becomes '2,25'.
    db.execute("insert into kavro.tipos (m, v) values ('1,5', 2.25)");
    EXPECT_EQ(answer("select m, v from kavro.tipos"), "1.5|2,25")
        << "stored text and numbers convert by the session's decimal character";

    // Only the NLS_LANGUAGE row changes: the names turn Spanish, and the other recorded settings
    // stay as they were.
    db.execute("update temp.kavro_session_state set value = 'SPANISH' where name = 'NLS_LANGUAGE'");
    expectCases({
        {"select to_char(date '2024-09-03', 'FMMonth DY') from dual", "Septiembre MAR",
         "Spanish names: September, Tuesday"},
    });
    // With every row gone, the next statement finds no settings at all and falls back to the
    // defaults.
    db.execute("delete from temp.kavro_session_state");
    expectCases({
        {"select to_char(date '2024-03-08') || ' ' || to_char(1.5) from dual", "08-MAR-24 1.5",
         "without the settings the session has Oracle's defaults again"},
    });
}

// A fresh fixture with no setNlsParameters call, so the default formats are in force from the
// start.
TEST_F(Types, ASessionThatNeverSetItsFormatsHasOraclesDefaults) {
    // '08/03/2024' fails with ORA-01843 here because the default DD-MON-RR wants a month name
    // where '03' stands. Under the recorded DD/MM/YYYY format the same text gave 8 March.
    expectCases({
        {"select to_char(1234.5, 'FM999G999D99') from dual", "1,234.5", "'.' and ','"},
        {"select to_char(1234.5, 'FML9G999D99') from dual", "$1,234.5", "'$'"},
        {"select to_char(date '2024-03-08', 'FMDay Month') from dual", "Friday March",
         "American names"},
        {"select to_date('08/03/2024') from dual", "ORA-01843", "DD-MON-RR wants a month name"},
    });
}

}  // namespace
}  // namespace kavro::test
