// The catalogue: accounts and roles with hashed passwords, kept out of reach of users' statements.
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "engine_fixture.h"
#include "password_hash.h"

namespace kavro::engine_tests {
namespace {

namespace fs = std::filesystem;

using Catalogue = EngineTest;

// Reads the whole file as raw bytes so the test can search it for a password in plain text.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Statements a user might try against the private tables (and DUAL's one row); each must fail
// with ORA-01031 and change nothing.
class CatalogueGuard : public EngineTest, public ::testing::WithParamInterface<const char*> {};

// Every statement must fail with 1031. A new logon afterwards shows the account rows are intact,
// and DUAL still holds its one row 'X'.
TEST_P(CatalogueGuard, RefusesUsersStatements) {
    const Failure f = failureOf([&] { exec(GetParam()); });
    EXPECT_EQ(f.code, 1031) << GetParam() << " -> " << f.message;
    // The administrator can still log on, and DUAL still has its one row.
    Connection& again = open(admin_, password_);
    EXPECT_EQ(scalar(again, "SELECT COUNT(*) FROM dual"), Value(1.0));
    EXPECT_EQ(scalar(again, "SELECT DUMMY FROM dual"), Value("X"));
}

// The cases cover lower case, a main.-qualified name, a subquery, DDL, an index and CREATE TABLE
// AS, besides plain reads and writes.
INSTANTIATE_TEST_SUITE_P(
    Statements, CatalogueGuard,
    ::testing::Values(
        "SELECT HASH FROM KAVRO$USERS", "SELECT * FROM main.KAVRO$USERS",
        "SELECT COUNT(*) FROM kavro$roles", "SELECT BODY FROM KAVRO$ROUTINES",
        "SELECT GRANTEE FROM KAVRO$ROLE_GRANTS", "SELECT * FROM KAVRO$SCHEMAS",
        "SELECT n FROM (SELECT NAME n FROM KAVRO$USERS)", "UPDATE KAVRO$USERS SET HASH = NULL",
        "DELETE FROM KAVRO$USERS", "DELETE KAVRO$ROUTINES",
        "INSERT INTO KAVRO$ROLE_GRANTS (ROLE, GRANTEE) VALUES ('A', 'B')", "DROP TABLE KAVRO$USERS",
        "ALTER TABLE KAVRO$USERS ADD x NUMBER", "CREATE INDEX steal ON KAVRO$USERS (HASH)",
        "CREATE TABLE copy AS SELECT * FROM KAVRO$USERS", "INSERT INTO dual (DUMMY) VALUES ('Y')",
        "DELETE FROM dual", "UPDATE dual SET DUMMY = 'Y'", "DROP TABLE dual"));

TEST_F(Catalogue, ViewsOverPrivateTablesCannotBeRead) {
    // The view is refused when it is made, and reading through it never works.
    EXPECT_EQ(
        failureOf([&] { exec("CREATE VIEW peek AS SELECT NAME, HASH FROM KAVRO$USERS"); }).code,
        1031);
    // The view was never made, so reading it fails with some error; any non-zero code will do.
    EXPECT_NE(failureOf([&] { query("SELECT * FROM peek"); }).code, 0);
}

TEST_F(Catalogue, RoutineBodiesAreUsersStatementsToo) {
    EXPECT_EQ(failureOf([&] {
                  // The routine's body is checked like a user's statement when it is created, so
                  // it is refused with 1031.
                  db().createRoutine("KAVRO.PEEK", "FUNCTION", {},
                                     "SELECT COUNT(*) FROM KAVRO$USERS");
              }).code,
              1031);
    EXPECT_NE(failureOf([&] { query("SELECT KAVRO.PEEK FROM dual"); }).code, 0);
}

TEST_F(Catalogue, PasswordsAreStoredOnlyAsSaltedHashes) {
    const std::string rolePassword = randomText(29);
    db().createRole("KAVRO_USER", rolePassword);
    // Giving clerk the administrator's password lets the salt check below show that equal
    // passwords still give different rows.
    db().createUser("clerk", password_);  // same password as the administrator
    // The database file is read as raw bytes: neither password may appear in it as plain text.
    const std::string catalogue = fileBytes(folder_.path() / "main.db");
    EXPECT_EQ(catalogue.find(password_), std::string::npos);
    EXPECT_EQ(catalogue.find(rolePassword), std::string::npos);

    sqlite3* raw = nullptr;
    // Opened read-only straight through SQLite, bypassing the engine's guard on the private
    // tables.
    ASSERT_EQ(
        sqlite3_open_v2((folder_.path() / "main.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Aggregates over the account rows in KAVRO$USERS: the administrator and clerk, two rows in
    // all.
    ASSERT_EQ(sqlite3_prepare_v2(raw,
                                 "SELECT COUNT(DISTINCT SALT), COUNT(DISTINCT HASH), "
                                 "MIN(length(HASH)), MIN(ITERATIONS), MAX(ITERATIONS) "
                                 "FROM \"KAVRO$USERS\"",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Same password, different salts, different hashes.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 2);
    // Each stored hash is 32 bytes long.
    EXPECT_EQ(sqlite3_column_int(stmt, 2), 32);
    // A user made later is hashed at the cost the database was made with.
    EXPECT_EQ(sqlite3_column_int(stmt, 3), kCheapHashes.passwordHashIterations);
    EXPECT_EQ(sqlite3_column_int(stmt, 4), kCheapHashes.passwordHashIterations);
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST(PasswordHash, NewHashesUseTheFullCostAndVerifyOnlyTheirPassword) {
    const std::string password = randomText(20);
    // The cost a default-built DatabaseOptions gives.
    const int productionCost = engine::DatabaseOptions{}.passwordHashIterations;
    EXPECT_GE(productionCost, 600000);
    const auto stored = engine::hashPassword(password, productionCost);
    EXPECT_EQ(stored.iterations, productionCost);
    // Each new hash gets a 16-byte salt.
    EXPECT_EQ(stored.salt.size(), 16u);
    EXPECT_TRUE(engine::verifyPassword(password, stored));
    EXPECT_FALSE(engine::verifyPassword(password + " ", stored));
    auto tampered = stored;
    // Flips the lowest bit of the last of the 32 hash bytes.
    tampered.hash[31] ^= 1;
    EXPECT_FALSE(engine::verifyPassword(password, tampered));
    auto weak = stored;
    weak.iterations = 1;  // a row changed behind the engine's back is refused, not trusted
    // The same hash with its iteration count lowered to 1 no longer verifies.
    EXPECT_FALSE(engine::verifyPassword(password, weak));
    // A cost of 999 is refused with 988 before anything is hashed.
    EXPECT_EQ(failureOf([&] { engine::hashPassword(password, 999); }).code, 988);
    TempFolder folder;
    EXPECT_EQ(failureOf([&] {
                  // With the same refused cost, createDatabase fails and leaves no main.db in the
                  // folder.
                  engine::createDatabase(folder.str(), "admin", password,
                                         engine::DatabaseOptions{999});
              }).code,
              988);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "main.db"));
}

TEST_F(Catalogue, AccountNamesAreSharedByUsersAndRoles) {
    db().createUser("clerk", randomText(12));
    db().createRole("auditor", randomText(12));
    // Names are compared without regard to case: clashing with a user or a role, a new user fails
    // with 1920, and a role that clashes with a user fails with 1921.
    EXPECT_EQ(failureOf([&] { db().createUser("CLERK", randomText(12)); }).code, 1920);
    EXPECT_EQ(failureOf([&] { db().createUser("Auditor", randomText(12)); }).code, 1920);
    EXPECT_EQ(failureOf([&] { db().createRole("clerk", randomText(12)); }).code, 1921);
    // A name with a space fails with 911 and an empty password with 988.
    EXPECT_EQ(failureOf([&] { db().createUser("no good", randomText(12)); }).code, 911);
    EXPECT_EQ(failureOf([&] { db().createUser("someone", ""); }).code, 988);
    // An unknown role fails with 1919 and an unknown grantee with 1917.
    EXPECT_EQ(failureOf([&] { db().grantRole("nothing", "clerk"); }).code, 1919);
    EXPECT_EQ(failureOf([&] { db().grantRole("auditor", "nobody"); }).code, 1917);
    db().grantRole("auditor", "clerk");
    // Repeating a grant, even in other case, succeeds without an error.
    db().grantRole("AUDITOR", "CLERK");  // granting again changes nothing
}

}  // namespace
}  // namespace kavro::engine_tests
