// Everyday statements whose answer SQLite would give differently: each case the statement,
// Oracle's answer (or its error) and why, run on a real engine connection. SYSDATE is frozen at
// 2024-03-16 12:00:00.
#include <charconv>

#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

using engine::DateTime;

// One query and the single string its rows or error must equal. params are bound by name, and the
// why text is printed only when the comparison fails.
struct Answer {
    std::string sql;
    // Rows as text: values joined by '|', rows by ';', Null as "<null>", a date field as
    // "D:YYYY-MM-DD HH:MM:SS", no rows as ""; or the ORA code the statement fails with.
    std::string expected;
    const char* why;
    Params params = {};
};

// Parses "YYYY-MM-DD HH:MM:SS" with the engine's own parser. Text the parser rejects counts as a
// test failure, but a default DateTime is still returned so the test goes on.
DateTime dateOf(const char* text) {
    DateTime out;
    EXPECT_TRUE(engine::parseDateTime(text, out)) << text;
    return out;
}

// Renders a field for the expected strings: Null as "<null>" and text as it is. Dates get a "D:"
// prefix so they can be told apart from text that looks like a date. Numbers become the shortest
// text that reads back as the same double.
std::string shown(const Value& v) {
    if (v.isNull()) {
        return "<null>";
    }
    if (v.isDateTime()) {
        return "D:" + engine::formatDateTime(v.asDateTime());
    }
    if (v.isText()) {
        return v.asText();
    }
    const double d = v.isFloat() ? v.asFloat() : static_cast<double>(v.asInteger());
    char buffer[64];
    // std::to_chars without a format gives the shortest form: 15.5 prints "15.5" and 372.0 prints
    // "372", leaving no trailing zeros to trim. 64 bytes is enough for any double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
    return std::string(buffer, end);
}

class OracleAnswers : public EngineTest {
  protected:
    // Freezes the clock before anything reads it, so every SYSDATE in these tests is the same
    // noon. staff gets one row whose note is text shaped like a date.
    OracleAnswers() {
        // The lambda runs each time the engine reads the clock and always parses the same text, so
        // SYSDATE never moves during a test.
        engine::setServerClock([] { return dateOf("2024-03-16 12:00:00"); });
        exec("create table kavro.staff (id number(5), hired date, note varchar2(20))");
        exec("insert into kavro.staff values (1, date '2024-03-01', '2024-03-01 00:00:00')");
    }
    // Hands the engine an empty function when the fixture is destroyed, so the frozen time does
    // not carry into later tests.
    ~OracleAnswers() override { engine::setServerClock({}); }

    // Runs the query with the case's binds and joins fields with '|' and rows with ';'. An
    // engine::Error becomes its padded ORA code, so 932 reads "ORA-00932". Nothing is reset
    // between cases here.
    std::string answer(const Answer& c) {
        try {
            std::string out;
            for (const Row& row : query(c.sql, c.params)) {
                out += out.empty() ? "" : ";";
                for (std::size_t i = 0; i < row.size(); ++i) {
                    out += (i ? "|" : "") + shown(row[i]);
                }
            }
            return out;
        } catch (const engine::Error& e) {
            char code[16];
            std::snprintf(code, sizeof code, "ORA-%05d", e.code());
            return code;
        }
    }

    // Uses EXPECT rather than ASSERT, so every case is checked and each failure names its SQL and
    // its reason.
    void expectAnswers(const std::vector<Answer>& cases) {
        for (const Answer& c : cases) {
            EXPECT_EQ(answer(c), c.expected) << c.sql << "  (" << c.why << ")";
        }
    }
};

// Traced: SYSDATE is noon, so SYSDATE minus the hire date is 15.5 days, and 15.5 * 24 = 372 hours.
// ROUND moves noon up to the next midnight, giving 16. TRUNC drops the half day, giving 15.
TEST_F(OracleAnswers, DateMinusDateIsANumberOfDaysWhateverTheOperands) {
    // A DateTime value, so the bind is typed as a date and a date minus this bind is a number of
    // days.
    const Params march15{{"d", Value(dateOf("2024-03-15 00:00:00"))}};
    expectAnswers({
        {"select date '2024-03-16' - hired from kavro.staff", "15", "a column"},
        {"select date '2024-03-15' - date '2024-03-01' from dual", "14", "two literals"},
        {"select sysdate - hired from kavro.staff", "15.5", "SYSDATE, noon"},
        {"select to_date('2024-03-15 12:00', 'YYYY-MM-DD HH24:MI') - date '2024-03-15' from dual",
         "0.5", "TO_DATE"},
        {"select to_date('2024-03-16', 'YYYY-MM-DD') - hired from kavro.staff", "15",
         "TO_DATE minus a column"},
        {"select trunc(sysdate) - hired from kavro.staff", "15", "TRUNC of a date is a date"},
        {"select round(sysdate) - hired from kavro.staff", "16", "ROUND of a date: noon rounds up"},
        {"select round(sysdate - hired) from kavro.staff", "16", "ROUND of the days"},
        {"select d - hired from (select sysdate d, hired from kavro.staff)", "15.5",
         "an inline view's columns"},
        {"with w as (select hired from kavro.staff) select trunc(sysdate) - hired from w", "15",
         "a WITH table's column"},
        {"select (select max(hired) from kavro.staff) - date '2024-02-01' from dual", "29",
         "a scalar subquery"},
        {"select :d - hired from kavro.staff", "14", "a bound date", march15},
        {"select hired - :d from kavro.staff", "-14", "a bound date on the right", march15},
        {"select trunc(:d) - hired from kavro.staff", "14", "TRUNC of a bound date", march15},
        {"select hired - 1 from kavro.staff", "D:2024-02-29 00:00:00", "date - days is a date"},
        {"select 1 + hired from kavro.staff", "D:2024-03-02 00:00:00", "days + date"},
        {"select (sysdate - hired) * 24 from kavro.staff", "372", "days times hours"},
        {"select hired + hired from kavro.staff", "ORA-00975", "two dates are never added"},
        {"select 1 - hired from kavro.staff", "ORA-00932", "a number minus a date"},
        {"select note - 1 from kavro.staff", "ORA-01722",
         "text that looks like a date is text: a number is wanted"},
    });
}

// A bind has the type of the value bound to it: a date minus a bound date is a number of days, a
// date minus a bound number a date, shown in the session's format where it becomes text.
TEST_F(OracleAnswers, BoundValuesTypeTheirBinds) {
    const Params march15{{"d", Value(dateOf("2024-03-15 00:00:00"))}};
    const Params one{{"n", Value(1)}};
    // 0.5 of a day is twelve hours, so hired - :n lands at noon on the day before.
    const Params half{{"n", Value(0.5)}};
    // Traced: :d is a midnight date, so :d - 1 and :d + 1 stay at midnight on the neighbouring
    // days. hired is later than :d - 30, so the single staff row passes the condition.
    expectAnswers({
        {"select hired - :n from kavro.staff", "D:2024-02-29 00:00:00", "date - number", one},
        {"select hired - :n from kavro.staff", "D:2024-02-29 12:00:00", "half a day", half},
        {"select :n + hired from kavro.staff", "D:2024-03-02 00:00:00", "number + date", one},
        {"select :d - 1 from dual", "D:2024-03-14 00:00:00", "a bound date minus days", march15},
        {"select :d + 1 from dual", "D:2024-03-16 00:00:00", "a bound date plus days", march15},
        {"select to_char(:d - 1) from dual", "14-MAR-24", "as text: the session's date format",
         march15},
        {"select hired from kavro.staff where hired > :d - 30", "D:2024-03-01 00:00:00",
         "in a condition", march15},
        {"select :n - hired from kavro.staff", "ORA-00932", "a number minus a date", one},
        {"select :d + :d from dual", "ORA-00975", "two dates are never added", march15},
    });
}

// One cursor run with a date, then with a number: each run is typed by what is bound to it.
TEST_F(OracleAnswers, ACursorIsTypedByEachRunsValues) {
    // One prepared cursor serves three runs. Each bind replaces the previous value, and the column
    // type is read after each execute to show that it follows that run.
    engine::Cursor cursor(db(), "select hired - :x from kavro.staff");
    // Returns the result column's type and the first row's text together, so one EXPECT_EQ checks
    // both. staff has one row, so fetch() should succeed every time.
    const auto run = [&](const Value& bound) {
        cursor.bind("x", bound);
        cursor.execute();
        EXPECT_TRUE(cursor.fetch());
        return std::make_pair(cursor.columns().at(0).type, shown(cursor.value(0)));
    };
    using Run = std::pair<engine::FieldType, std::string>;
    // A date minus a bound date gives days as a Float. A bound number then turns the same column
    // into a DateTime. A date again makes it a Float, here one day.
    EXPECT_EQ(run(Value(dateOf("2024-02-01 00:00:00"))), Run(engine::FieldType::Float, "29"));
    EXPECT_EQ(run(Value(1)), Run(engine::FieldType::DateTime, "D:2024-02-29 00:00:00"));
    EXPECT_EQ(run(Value(dateOf("2024-02-29 00:00:00"))), Run(engine::FieldType::Float, "1"));
}

// A function's declared result type: its value is converted to it, and its call has that type.
TEST_F(OracleAnswers, AFunctionReturnsItsDeclaredType) {
    // createRoutine takes the name, a kind that may carry a RETURN type, parameters written as
    // "name TYPE", and a body that reads each parameter as a bind of the same name.
    db().createRoutine("KAVRO.DAY_AFTER", "FUNCTION RETURN DATE", {"p_d DATE"},
                       "SELECT :p_d + 1 FROM dual");
    // The kind is written in lower case and still understood. Because the declared return type is
    // a date, the body's text is turned into one by the session's date format.
    db().createRoutine("KAVRO.FIRST_OF_MARCH", "function return date", {},
                       "SELECT '01-MAR-24' FROM dual");
    db().createRoutine("KAVRO.AS_NUMBER", "FUNCTION RETURN NUMBER", {"p_v VARCHAR2"},
                       "SELECT :p_v FROM dual");
    // The two-argument call fails with 6550 because the return type written in the kind does not
    // count as a parameter. 'two' fails its conversion to NUMBER with 6502.
    expectAnswers({
        {"select kavro.day_after(hired) from kavro.staff", "D:2024-03-02 00:00:00",
         "a DATE result is a date field"},
        {"select kavro.day_after(hired) - hired from kavro.staff", "1", "date - date: days"},
        {"select to_char(kavro.day_after(hired)) from kavro.staff", "02-MAR-24",
         "as text: the session's date format"},
        {"select kavro.first_of_march from dual", "D:2024-03-01 00:00:00",
         "text returned as a DATE: read by the session's date format"},
        {"select kavro.as_number(' 2 ') + 1 from dual", "3", "text returned as a NUMBER"},
        {"select kavro.as_number('two') from dual", "ORA-06502", "text that is no number"},
        {"select kavro.day_after(hired, 1) from kavro.staff", "ORA-06550",
         "the result type is no parameter"},
    });
    // Returns the error code from creating a routine with the given kind and parameters. The body
    // is fixed, so only the declaration can fail.
    const auto definitionError = [&](const char* kind, std::vector<std::string> parameters) {
        return failureOf(
                   [&] { db().createRoutine("KAVRO.BAD", kind, parameters, "SELECT 1 FROM dual"); })
            .code;
    };
    // An unknown return type and a parameter named return both fail with 6550. RETURNS in place of
    // RETURN is refused with 900.
    EXPECT_EQ(definitionError("FUNCTION RETURN BOOLEANISH", {}), 6550);
    EXPECT_EQ(definitionError("FUNCTION", {"return NUMBER"}), 6550);
    EXPECT_EQ(definitionError("FUNCTION RETURNS DATE", {}), 900);
}

// The same answers from ordinary tables and from global temporary tables, whose rows live in a
// database of their own: a CHAR key (indexed) compares blank-padded in both.
enum class Tables { Ordinary, Temporary };

// Runs the same CHAR checks on both kinds of table named by the parameter. It derives from
// OracleAnswers, so the frozen clock and staff are set up as well. Both versions index code: an
// explicit index on the ordinary table and a primary key on the temporary one.
class CharComparisons : public OracleAnswers, public ::testing::WithParamInterface<Tables> {
  protected:
    CharComparisons() {
        if (GetParam() == Tables::Ordinary) {
            exec("create table kavro.codes (code char(5), v varchar2(5), n number)");
            exec("create index kavro.codes_code on kavro.codes (code)");
            exec("create table kavro.short_codes (code char(3), m number)");
        } else {
            exec(
                "create global temporary table kavro.codes (code char(5), v varchar2(5), "
                "n number, constraint codes_pk primary key (code)) on commit preserve rows");
            exec(
                "create global temporary table kavro.short_codes (code char(3), m number) "
                "on commit preserve rows");
        }
        // 'ab' in a CHAR(5) column is stored blank-padded to five characters. v keeps 'cd ' with
        // its one trailing blank, since VARCHAR2 neither pads nor trims.
        exec("insert into kavro.codes values ('ab', 'ab', 1)");
        exec("insert into kavro.codes values ('cd', 'cd ', 2)");
        exec("insert into kavro.short_codes values ('ab', 10)");
    }
};

// The name generator labels each instance Ordinary or Temporary instead of a number.
INSTANTIATE_TEST_SUITE_P(Tables, CharComparisons,
                         ::testing::Values(Tables::Ordinary, Tables::Temporary),
                         [](const auto& info) {
                             return info.param == Tables::Ordinary ? "Ordinary" : "Temporary";
                         });

// Last case traced: the bind 'ab' is compared byte for byte with the stored 'ab   ', which starts
// the same and is longer. Both rows therefore sort after the bind, and the answer is 1;2.
TEST_P(CharComparisons, AreBlankPaddedBetweenCharsAndLiterals) {
    expectAnswers({
        {"select n from kavro.codes where code = 'ab'", "1", "CHAR(5) holds 'ab   '"},
        {"select n from kavro.codes where code = 'ab     '", "1", "longer than the column"},
        {"select n from kavro.codes where 'ab' = code", "1", "the literal on the left"},
        {"select n from kavro.codes where code in ('zz', 'cd')", "2", "IN"},
        {"select n from kavro.codes where code > 'ab' order by n", "2", "order pads too"},
        {"select a.n, b.m from kavro.codes a join kavro.short_codes b on a.code = b.code", "1|10",
         "a join of CHAR(5) and CHAR(3)"},
        {"select 1 from dual where 'abc' = 'abc  '", "1", "two literals"},
        {"select 1 from dual where 'abc ' > 'abc'", "", "two literals, padded: equal"},
        {"select n from kavro.codes where v = 'cd'", "", "VARCHAR2 is not padded"},
        {"select n from kavro.codes where code = v", "", "CHAR against VARCHAR2: not padded"},
        {"select n from kavro.codes where code = :b",
         "",
         "a bind is VARCHAR2: not padded",
         {{"b", Value("ab")}}},
        {"select n from kavro.codes where code = :b",
         "1",
         "the bind with the blanks",
         {{"b", Value("ab   ")}}},
        {"select n from kavro.codes where code > :b order by n",
         "1;2",
         "a bind orders byte for byte: 'ab   ' sorts after 'ab'",
         {{"b", Value("ab")}}},
    });
}

// IN compares each item as = would: literals blank-padded, binds (VARCHAR2) byte for byte.
TEST_P(CharComparisons, InComparesEachItemAsEqualsDoes) {
    // Last NOT IN case traced: the unpadded bind equals no row, and the padded literal 'cd'
    // removes row 2, leaving only row 1.
    const Params ab{{"b", Value("ab")}};
    const Params padded{{"b", Value("ab   ")}};
    expectAnswers({
        {"select n from kavro.codes where code in (:b)", "", "a bind is not padded", ab},
        {"select n from kavro.codes where code in (:b, 'zz')", "", "nor beside a literal", ab},
        {"select n from kavro.codes where code in (:b)", "1", "the bind with the blanks", padded},
        {"select n from kavro.codes where code in (:b, 'cd') order by n", "2",
         "the literal padded, the bind not", ab},
        {"select n from kavro.codes where code not in (:b)", "1;2",
         "NOT IN: the bind matches no row", ab},
        {"select n from kavro.codes where code not in (:b, 'cd')", "1",
         "NOT IN of a literal and a bind", ab},
        {"select n from kavro.codes where code in (v, 'zz')", "",
         "a VARCHAR2 column is not padded either"},
        {"select 1 from dual where 'ab' in ('ab  ', 'x')", "1", "two literals are padded"},
    });
}

TEST_P(CharComparisons, UpdateAndDeleteFindTheirRowsByACharKey) {
    // Runs in this order: the literal update finds row 'ab' and sets n to 10, and the delete
    // removes 'cd'. The two bound statements find nothing, because an unpadded 'ab' matches no
    // stored key.
    exec("update kavro.codes set n = 10 where code = 'ab'");
    exec("delete from kavro.codes where code = 'cd'");
    exec("update kavro.codes set n = 20 where code = :b", {{"b", Value("ab")}});
    exec("delete from kavro.codes where code in (:b)", {{"b", Value("ab")}});
    // The first expectation reads "ab   ||10": the five padded characters with the appended '|',
    // then the field separator, then n.
    expectAnswers({
        {"select code || '|', n from kavro.codes", "ab   ||10",
         "updated by the literal, padded as stored; the bind found no row"},
        {"select count(*) from kavro.codes where code in ('cd')", "0", "deleted"},
    });
}

// Traced: 12.345 at scale 2 rounds to 12.35. 123.45 at NUMBER(3,1) rounds to 123.5, four digits
// for a precision of three, so it fails. 12345 needs five characters in a VARCHAR2(3) and is
// refused, while text is simply cut.
TEST_F(OracleAnswers, CastConvertsAsOracleDoes) {
    expectAnswers({
        {"select cast('12.345' as number(5,2)) from dual", "12.35", "rounded to the scale"},
        {"select cast(123.45 as number(3,1)) from dual", "ORA-01438", "too many digits"},
        {"select cast(99999 as number(5)) from dual", "99999", "exactly the precision"},
        {"select cast('abc' as number) from dual", "ORA-01722", "no number, never 0"},
        {"select cast('12abc' as number) from dual", "ORA-01722", "no number, never 12"},
        {"select cast(2.5 as integer), cast(-2.5 as integer), cast(2.49 as integer) from dual",
         "3|-3|2", "INTEGER rounds half away from zero"},
        {"select cast(date '2024-03-08' as varchar2(20)) from dual", "08-MAR-24",
         "a date as text: the session's date format"},
        {"select cast(date '2024-03-08' as varchar2(5)) from dual", "ORA-25137",
         "a date longer than the text"},
        {"select cast(12345 as varchar2(3)) from dual", "ORA-25137", "a number that does not fit"},
        {"select cast('abcdef' as varchar2(3)) from dual", "abc", "text is cut"},
        {"select cast('ab' as char(4)) || '|' from dual", "ab  |", "CHAR pads"},
        {"select cast('08-MAR-24' as date) from dual", "D:2024-03-08 00:00:00",
         "text by the session's date format"},
        {"select cast(sysdate as date) from dual", "D:2024-03-16 12:00:00", "a date unchanged"},
        {"select cast(1 as date) from dual", "ORA-00932", "a number is no date"},
        {"select cast(sysdate as number) from dual", "ORA-00932", "a date is no number"},
        {"select cast(null as number) from dual", "<null>", "Null"},
    });
}

// The SQLite functions are refused as unknown names with 904, while NULLIF and NVL still answer. A
// bare number is never taken as a condition, whether alone, beside AND or in a WHEN.
TEST_F(OracleAnswers, WhatOracleRefusesIsRefused) {
    expectAnswers({
        {"select id k from kavro.staff where k = 1", "ORA-00904", "a select-list alias in WHERE"},
        {"select a.id k from kavro.staff a join kavro.staff b on k = b.id", "ORA-00904",
         "nor in ON"},
        {"select id from kavro.staff where id = 1", "1", "a column of the same name is fine"},
        {"select id id from kavro.staff where id = 1", "1", "an alias that is a column's name"},
        {"select ifnull(null, 1) from dual", "ORA-00904", "SQLite's IFNULL"},
        {"select typeof(1) from dual", "ORA-00904", "SQLite's TYPEOF"},
        {"select printf('%d', 1) from dual", "ORA-00904", "SQLite's PRINTF"},
        {"select randomblob(4) from dual", "ORA-00904", "SQLite's RANDOMBLOB"},
        {"select json('{}') from dual", "ORA-00904", "SQLite's JSON"},
        {"select nullif(1, 1), nvl(null, 2) from dual", "<null>|2", "Oracle's own still run"},
        {"select 1 from dual where 1", "ORA-00920", "a number is no condition"},
        {"select 1 from dual where dummy = 'X' and 1", "ORA-00920", "nor beside one"},
        {"select case when 1 then 2 end from dual", "ORA-00920", "nor in a WHEN"},
        {"select id a, note a from kavro.staff order by a", "ORA-00960", "two items named A"},
        {"select id, note id from kavro.staff order by id", "ORA-00960",
         "a column and an alias of one name"},
        {"select dummy, dummy from dual order by dummy", "X|X", "the same column twice is one"},
        {"select 1 from dual where 'a%b' like 'a\\%b' escape '\\'", "1", "an escaped %"},
        {"select 1 from dual where 'a%' like 'a\\' escape '\\'", "ORA-01424",
         "an escape that ends the pattern"},
        {"select 1 from dual where 'ab' like 'a\\b' escape '\\'", "ORA-01424",
         "an escape before an ordinary character"},
        {"select 1 from dual where 'ab' like 'ab' escape 'xy'", "ORA-01425",
         "an escape of two characters"},
    });
}

// Oracle settles names before it looks at groups: an alias in GROUP BY or HAVING is no name
// there, whatever the grouping would say.
TEST_F(OracleAnswers, ASelectListAliasGroupsNothing) {
    // The last case draws the line: the inline view's K is a real column of the outer query, so
    // grouping by it works.
    expectAnswers({
        {"select id k, count(*) from kavro.staff group by k", "ORA-00904", "GROUP BY an alias"},
        {"select id k from kavro.staff group by k", "ORA-00904", "without a group function"},
        {"select id k, count(*) from kavro.staff group by k + 1", "ORA-00904",
         "inside an expression"},
        {"select count(*) c from kavro.staff having c > 0", "ORA-00904", "HAVING an alias"},
        {"select id k, count(*) from kavro.staff group by id", "1|1", "GROUP BY the column"},
        {"select note id, count(*) from kavro.staff group by id", "ORA-00979",
         "an alias that is a column's name groups by the column: NOTE is not grouped"},
        {"select id, count(*) from kavro.staff group by note", "ORA-00979", "no alias at all"},
        {"select k from (select id k from kavro.staff) group by k", "1",
         "an inline view's column of that name"},
    });
}

// A routine's parameters have their declared types: the body sees the argument converted, as
// PL/SQL passes it.
TEST_F(OracleAnswers, RoutineParametersTakeTheirDeclaredTypes) {
    // These kinds declare no result type. The expected answer for next_day_of carries no "D:"
    // prefix, so that result comes back as text.
    db().createRoutine("KAVRO.NEXT_NUMBER", "FUNCTION", {"p_n NUMBER"},
                       "SELECT :p_n + 1 FROM dual");
    db().createRoutine("KAVRO.NEXT_DAY_OF", "FUNCTION", {"p_d DATE"}, "SELECT :p_d + 1 FROM dual");
    // p_v has no type, so the argument reaches the body as it was given, leading and trailing
    // blanks included.
    db().createRoutine("KAVRO.AS_GIVEN", "FUNCTION", {"p_v"}, "SELECT :p_v || '|' FROM dual");
    expectAnswers({
        {"select kavro.next_number(' 2 ') from dual", "3", "' 2 ' arrives as the number 2"},
        {"select kavro.next_number(:n) from dual", "3", "a bound text too", {{"n", Value("2")}}},
        {"select kavro.next_number('two') from dual", "ORA-06502", "text that is no number"},
        {"select kavro.next_day_of('08-MAR-24') from dual", "2024-03-09 00:00:00",
         "text by the session's date format"},
        {"select kavro.next_day_of('2024-13-45') from dual", "ORA-01843", "no such month"},
        {"select kavro.as_given(' 2 ') from dual", " 2 |", "no declared type: as it came"},
    });
    // An unknown parameter type fails when the routine is defined, with 6550, before any call is
    // made.
    EXPECT_EQ(failureOf([&] {
                  db().createRoutine("KAVRO.BAD", "FUNCTION", {"p_x BOOLEANISH"},
                                     "SELECT 1 FROM dual");
              }).code,
              6550);
}

}  // namespace
}  // namespace kavro::engine_tests
