// ALTER SESSION SET of the language and format settings on real connections: the same settings
// KAVRO.SET_NLS_PARAMETERS records, so whichever comes last wins, and only on that connection.
#include "demo_helpers.h"
#include "engine_fixture.h"
#include "support/test_database.h"

namespace kavro::engine_tests {
namespace {

using test::TestDatabase;
using test::textOf;

// Runs the statement through the fixture's scalar query and turns its one value into text, so
// every check in this file compares the formatted output a user would see.
std::string text(TestDatabase& db, const std::string& sql) {
    return textOf(db.scalar(sql));
}

TEST(AlterSession, SetsTheSessionsFormatsOnItsConnection) {
    TestDatabase db;
    // With no format given, to_char of a date uses the connection's current date format, so this
    // one query shows which setting is in force at each step.
    const std::string dateText = "select to_char(date '2024-03-08') from dual";
    // In the FM999G999D99 mask, G and D take the group and decimal characters from the session,
    // and FM drops the padding, so only the separators change between checks.
    const std::string number = "select to_char(1234.5, 'FM999G999D99') from dual";
    db.execute("alter session set nls_date_format = 'YYYY-MM-DD'");
    EXPECT_EQ(text(db, dateText), "2024-03-08");
    // to_date without a format parses with the same session format, so '2024-03-09' reads as a
    // date and one day less prints as 2024-03-08: the setting governs input as well as output.
    EXPECT_EQ(text(db, "select to_char(to_date('2024-03-09') - 1) from dual"), "2024-03-08");

    // Two settings in one statement, with no separator between them, take effect together.
    db.execute(
        "alter session set nls_numeric_characters = ',.' nls_language = 'BRAZILIAN "
        "PORTUGUESE'");
    // The first of the two characters is the decimal mark and the second the group separator, so
    // with ',.' 1234.5 prints as "1.234,5".
    EXPECT_EQ(text(db, number), "1.234,5");
    EXPECT_EQ(text(db, "select to_char(date '2024-03-08', 'FMMonth') from dual"), "Março");

    // The territory brings its own characters and date format back, as Oracle's does.
    db.execute("alter session set nls_territory = america");
    // Setting the territory replaces the numeric characters set earlier, so ',.' no longer
    // applies.
    EXPECT_EQ(text(db, number), "1,234.5");
    EXPECT_EQ(text(db, dateText), "08-MAR-24");
    db.execute("alter session set nls_territory = 'BRAZIL'");
    EXPECT_EQ(text(db, number), "1.234,5");
    EXPECT_EQ(text(db, dateText), "08/03/24");

    // Another connection of the same user keeps Oracle's defaults.
    engine::Connection& other = db.open(db.user(), db.password());
    // A second connection for the same user starts from the defaults, which shows the settings
    // belong to the connection and not to the account.
    EXPECT_EQ(textOf(scalar(other, dateText)), "08-MAR-24");
}

TEST(AlterSession, AndSetNlsParametersShareTheSettings) {
    TestDatabase db;
    const std::string dateText = "select to_char(date '2024-03-08') from dual";
    // Called without arguments, the procedure sets its own values, which include the DD/MM/YYYY
    // date format checked below.
    db.execute("BEGIN KAVRO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(text(db, dateText), "08/03/2024");
    db.execute("alter session set nls_date_format = 'DD.MM.YYYY'");
    EXPECT_EQ(text(db, dateText), "08.03.2024");
    // Calling it again after the ALTER SESSION brings its date format back, so both write the same
    // setting and the later call wins.
    db.execute("BEGIN KAVRO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(text(db, dateText), "08/03/2024");
}

TEST(AlterSession, RefusesWhatOracleRefusesAndKeepsTheSettings) {
    TestDatabase db;
    // A non-default format is set first, so the last check can show that no refused statement
    // reset or partly applied the settings.
    db.execute("alter session set nls_date_format = 'DD/MM/YYYY'");
    const struct {
        const char* sql;
        int code;
        const char* why;
    } cases[] = {
        {"alter session set nls_date_format = 'XYZ'", 1821, "no such date format"},
        {"alter session set nls_numeric_characters = '..'", 12705, "the two must differ"},
        {"alter session set nls_numeric_characters = ',.x'", 12705, "two characters"},
        {"alter session set nls_language = klingon", 12705, "a language not known"},
        {"alter session set nls_territory = 'ATLANTIS'", 12705, "a territory not known"},
        {"alter session set nls_date_format = 'YYYY' nls_language = klingon", 12705,
         "one bad setting refuses the statement"},
        {"alter session set nls_sort = binary", 3001, "a setting the engine does not keep"},
        {"alter session set no_such_thing = 1", 2248, "no session setting at all"},
        {"alter session set nls_date_format 'YYYY'", 927, "the equal sign is required"},
        {"alter session close database link x", 3001, "only SET"},
    };
    // failureOf runs the statement and gives back its failure; the streamed text names the case
    // when the code differs.
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { db.execute(c.sql); }).code, c.code)
            << c.sql << " (" << c.why << ")";
    }
    // The date format from before the loop is still in force, even after the case whose first
    // setting, 'YYYY', was valid: a statement is applied whole or not at all.
    EXPECT_EQ(text(db, "select to_char(date '2024-03-08') from dual"), "08/03/2024");
}

}  // namespace
}  // namespace kavro::engine_tests
