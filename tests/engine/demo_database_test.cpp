// Building host databases from the scripts: the demo database's contents, refusing to overwrite,
// leaving nothing behind on failure, generated invoices, and the script file formats.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "demo/demo_database.h"
#include "demo/logos.h"
#include "demo/routine_file.h"
#include "demo/script.h"
#include "demo/sql_dir.h"
#include "demo_helpers.h"
#include "support/template_cache.h"
#include "support/test_database.h"

namespace kavro::test {
namespace {
namespace fs = std::filesystem;

// Makes a fresh temporary folder on construction and removes it recursively on destruction. Errors
// are collected in an error_code so the destructor never throws.
class ScratchFolder {
  public:
    ScratchFolder() : path_(makeTemporaryFolder("kavro-demo-test-")) {}
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    // Sorted so tests can compare the folder's contents with a fixed list.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path path_;
};

// Points KAVRO_SQL_DIR at a folder for the object's lifetime, then restores the previous value, or
// unsets it if there was none.
class ScopedSqlDir {
  public:
    explicit ScopedSqlDir(const fs::path& dir) {
        if (const char* old = std::getenv("KAVRO_SQL_DIR")) {
            old_ = old;
        }
        ::setenv("KAVRO_SQL_DIR", dir.c_str(), 1);
    }
    ~ScopedSqlDir() {
        if (old_) {
            ::setenv("KAVRO_SQL_DIR", old_->c_str(), 1);
        } else {
            ::unsetenv("KAVRO_SQL_DIR");
        }
    }

  private:
    std::optional<std::string> old_;
};

// Runs a one-row statement and returns its first column as a number. It serves both counts and
// other single figures such as sums.
double count(engine::Connection& connection, const std::string& sql) {
    engine::Cursor cursor(connection, sql);
    cursor.execute();
    EXPECT_TRUE(cursor.fetch());
    return numberOf(cursor.value(0));
}

// Figures the demo content must hold, e.g. 11 invoices of which exactly one has no container, and
// 120 lines on invoice 5's containers.
TEST(DemoDatabase, HoldsTheDemoData) {
    TestDatabase db(Content::Demo);
    struct Case {
        const char* sql;
        double expected;
    };
    const Case cases[] = {
        {"select count(*) from kavro_fis.empresa", 5},
        {"select count(*) from kavro_fis.empresa where logotipo is null", 2},
        {"select count(*) from kavro.permissao_empresa where usuario = user", 4},
        {"select count(*) from kavro_ven.invoice", 11},
        {"select count(*) from kavro_ven.invoice i where not exists "
         "(select 1 from kavro_ven.container c where c.id_invoice = i.id_invoice)",
         1},
        {"select count(*) from kavro_ven.container_produto where id_container in "
         "(select id_container from kavro_ven.container where id_invoice = 5)",
         120},
        {"select count(*) from kavro_ven.container_produto where tipo_unidade = 'P'", 97},
        {"select count(*) from kavro.kavro_session", 0},
        {"select count(*) from kavro.mensagem_erro", 24},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count(db.connection(), c.sql), c.expected) << c.sql;
    }
}

// Without demo data the business tables stay empty, but error messages and NLS parameters are
// still filled.
TEST(DemoDatabase, WithoutDemoDataHoldsOnlyReferenceRows) {
    TestDatabase db;
    EXPECT_EQ(count(db.connection(), "select count(*) from kavro_fis.empresa"), 0);
    EXPECT_EQ(count(db.connection(), "select count(*) from kavro_ven.invoice"), 0);
    EXPECT_GT(count(db.connection(), "select count(*) from kavro.mensagem_erro"), 0);
    EXPECT_GT(count(db.connection(), "select count(*) from kavro.parametro_nls"), 0);
}

// Deleting company 5 first marks the existing database. A count of 4 afterwards shows the refused
// call did not rebuild it, and no entry containing ".building-" may remain beside it.
TEST(DemoDatabase, RefusesAFolderThatHoldsADatabaseAndChangesNothing) {
    TestDatabase db(Content::Demo);
    db.execute("delete kavro_fis.empresa where codigo_empresa = 5");
    EXPECT_THROW(demo::createDemoDatabase(db.folder(), "OTHER", "pw1", "pw2"),
                 demo::DatabaseExists);
    EXPECT_EQ(count(db.connection(), "select count(*) from kavro_fis.empresa"), 4);
    // Nothing was left beside it either.
    for (const auto& entry : fs::directory_iterator(db.folder().parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".building-"), std::string::npos);
    }
}

// A folder holding unrelated files is refused. The file must stay and nothing may be added.
TEST(DemoDatabase, RefusesAFolderWithOtherFiles) {
    ScratchFolder scratch;
    std::ofstream(scratch.path() / "notes.txt") << "keep me";
    EXPECT_THROW(demo::createDemoDatabase(scratch.path(), "U", "p", "r"), demo::TargetFolderError);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"notes.txt"});
}

// An empty password and a scale without data are both refused with invalid_argument, and the
// target folder is never created.
TEST(DemoDatabase, BadOptionsAreRefusedBeforeAnythingIsMade) {
    ScratchFolder scratch;
    const fs::path target = scratch.path() / "db";
    EXPECT_THROW(demo::createDemoDatabase(target, "U", "", "r"), std::invalid_argument);
    demo::DemoOptions noData;
    noData.withData = false;
    noData.scale = 3;
    EXPECT_THROW(demo::createDemoDatabase(target, "U", "p", "r", noData), std::invalid_argument);
    EXPECT_TRUE(scratch.entries().empty());
}

TEST(DemoDatabase, AFailingScriptLeavesNothingBehind) {
    ScratchFolder scratch;
    const fs::path scripts = scratch.path() / "sql";
    fs::copy(demo::sqlDirectory(), scripts, fs::copy_options::recursive);
    std::ofstream(scripts / "demo" / "99_broken.sql")
        << "INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'again');\n";
    ScopedSqlDir useCopy(scripts);

    const fs::path target = scratch.path() / "db";
    try {
        demo::DemoOptions options;
        options.database.passwordHashIterations = 1000;  // a throw-away database
        demo::createDemoDatabase(target, "U", "p", "r", options);
        FAIL() << "the broken script was accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("99_broken.sql:1"), std::string::npos) << message;
        EXPECT_NE(message.find("ORA-00001"), std::string::npos) << message;
    }
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"sql"});
}

// An existing empty folder is accepted. The user name given in mixed case opens as "demo_user" and
// reports "DEMO_USER", and the routines are installed even without data.
TEST(DemoDatabase, BuildsIntoAnEmptyFolderAndOpensWithItsCredentials) {
    ScratchFolder scratch;
    const fs::path target = scratch.path() / "empty";
    fs::create_directory(target);
    const std::string password = randomText(16);
    demo::DemoOptions options;
    options.withData = false;
    options.database.passwordHashIterations = 1000;  // a throw-away database
    demo::createDemoDatabase(target, "Demo_User", password, randomText(16), options);
    EXPECT_TRUE(demo::holdsDatabase(target));
    engine::Connection& connection = engine::openDatabase(target.string(), "demo_user", password);
    EXPECT_EQ(connection.user(), "DEMO_USER");
    EXPECT_TRUE(connection.hasRoutine("KAVRO.PKG_KAVRO.GET_EMPRESA"));
    engine::closeDatabase(connection);
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"empty"});
}

// Generated invoices: the same seed gives the same rows, with the shapes promised.
TEST(DemoDatabase, GeneratedInvoicesAreDeterministic) {
    ScratchFolder scratch;
    const std::string user = "GEN";
    const std::string password = randomText(16);
    demo::DemoOptions options;
    options.scale = 20;
    // Figures in order: invoices, lines, value sum (peso_expedido, falling back to quantidade),
    // exchange movements, most containers per invoice, then the fewest and most lines per
    // generated invoice (ids above 11).
    const auto summary = [&](const fs::path& dir) {
        demo::createDemoDatabase(dir, user, password, randomText(16), options);
        engine::Connection& c = engine::openDatabase(dir.string(), user, password);
        std::vector<double> figures = {
            count(c, "select count(*) from kavro_ven.invoice"),
            count(c, "select count(*) from kavro_ven.container_produto"),
            count(c,
                  "select round(sum(valor * nvl(peso_expedido, quantidade)), 2) "
                  "from kavro_ven.container_produto"),
            count(c, "select count(*) from kavro_fin.movimento_contrato_cambio"),
            count(c,
                  "select max(n) from (select count(*) n from kavro_ven.container "
                  "group by id_invoice)"),
            count(c,
                  "select min(n) from (select count(*) n from kavro_ven.container_produto p, "
                  "kavro_ven.container c where p.id_container = c.id_container and "
                  "c.id_invoice > 11 group by c.id_invoice)"),
            count(c,
                  "select max(n) from (select count(*) n from kavro_ven.container_produto p, "
                  "kavro_ven.container c where p.id_container = c.id_container and "
                  "c.id_invoice > 11 group by c.id_invoice)"),
        };
        engine::closeDatabase(c);
        return figures;
    };
    const auto first = summary(scratch.path() / "a");
    EXPECT_EQ(first, summary(scratch.path() / "b"));
    EXPECT_EQ(first[0], 11 + 20);
    EXPECT_LE(first[4], 4);
    EXPECT_GE(first[5], 3);
    EXPECT_LE(first[6], 60);
}

// Covers the first-line header "-- KIND name(params) RETURN type". Names and parameters come back
// upper-cased and trimmed; two- and three-part names are accepted. CRLF is accepted, and the last
// statement's trailing ';' is dropped. Rejected: one- or four-part names, RETURN without a type or
// on a PROCEDURE, unknown kinds, unclosed or trailing text, an empty body, and a missing header.
TEST(DemoScripts, RoutineHeaders) {
    struct Case {
        std::string text;
        std::string name;  // empty: the header is refused
        std::string kind;
        std::vector<std::string> parameters;
        std::string body;
    };
    const Case cases[] = {
        {"-- FUNCTION kavro.pkg_kavro.get_empresa\nSELECT 1 FROM dual;\n",
         "KAVRO.PKG_KAVRO.GET_EMPRESA",
         "FUNCTION",
         {},
         "SELECT 1 FROM dual"},
        {"--procedure Kavro.Set_X( p_a , p_b )\r\nDELETE t;\nDELETE u;",
         "KAVRO.SET_X",
         "PROCEDURE",
         {"P_A", "P_B"},
         "DELETE t;\nDELETE u"},
        {"-- FUNCTION kavro.f(p_d DATE) return date\nSELECT :p_d FROM dual",
         "KAVRO.F",
         "FUNCTION RETURN DATE",
         {"P_D DATE"},
         "SELECT :p_d FROM dual"},
        {"-- FUNCTION kavro.f RETURN\nSELECT 1 FROM dual", "", "", {}, ""},
        {"-- PROCEDURE kavro.p RETURN DATE\nDELETE t", "", "", {}, ""},
        {"-- TRIGGER kavro.t\nSELECT 1 FROM dual", "", "", {}, ""},
        {"-- FUNCTION get_empresa\nSELECT 1 FROM dual", "", "", {}, ""},
        {"-- FUNCTION a.b.c.d\nSELECT 1 FROM dual", "", "", {}, ""},
        {"-- FUNCTION kavro.f(p_a\nSELECT 1 FROM dual", "", "", {}, ""},
        {"-- FUNCTION kavro.f() extra\nSELECT 1 FROM dual", "", "", {}, ""},
        {"-- FUNCTION kavro.f\n  ;  \n", "", "", {}, ""},
        {"SELECT 1 FROM dual", "", "", {}, ""},
    };
    for (const auto& c : cases) {
        // An empty expected name marks a header that parseRoutine must reject with runtime_error.
        if (c.name.empty()) {
            EXPECT_THROW(demo::parseRoutine(c.text, "case.sql"), std::runtime_error) << c.text;
            continue;
        }
        const auto routine = demo::parseRoutine(c.text, "case.sql");
        EXPECT_EQ(routine.name, c.name);
        EXPECT_EQ(routine.kind, c.kind);
        EXPECT_EQ(routine.parameters, c.parameters);
        EXPECT_EQ(routine.body, c.body);
    }
}

// Every file under routines must parse. The set must equal exactly these seven names, and
// duplicates collapse into one entry.
TEST(DemoScripts, EveryRoutineFileOfTheDatabaseParses) {
    const auto routines = demo::readRoutines(demo::sqlDirectory() / "routines");
    std::set<std::string> names;
    for (const auto& routine : routines) {
        names.insert(routine.name);
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"KAVRO.PERMISSAO_EMPRESA", "KAVRO.PKG_ERRO.MENSAGEM_ERRO",
                                     "KAVRO.PKG_KAVRO.GET_EMPRESA", "KAVRO.PKG_KAVRO.SET_EMPRESA",
                                     "KAVRO.SET_NLS_PARAMETERS",
                                     "KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                                     "KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"}));
}

TEST(DemoScripts, ScriptErrorsNameTheLineAndStopTheScript) {
    TestDatabase db;
    const std::string script =
        "-- two good statements, then a bad one\n"
        "INSERT INTO kavro.kavro_session (name) VALUES ('a;b');\n"
        "INSERT INTO kavro.kavro_session (name) VALUES ('c');\n\n"
        "INSERT INTO kavro.nao_existe (x) VALUES (1);\n"
        "INSERT INTO kavro.kavro_session (name) VALUES ('never');\n";
    try {
        demo::runScriptText(db.connection(), script, "test.sql");
        FAIL() << "the bad statement passed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("test.sql:5: ORA-00942", 0), 0u) << e.what();
    }
    EXPECT_EQ(numberOf(db.scalar("select count(*) from kavro.kavro_session")), 2);
    EXPECT_EQ(textOf(db.scalar("select name from kavro.kavro_session where name like 'a%'")),
              "a;b");
}

// Each list line holds company, file (resolved against the list's folder) and storage. '#'
// comments and blank lines are skipped. Refused: a non-numeric company, a missing or unknown
// storage, an extra field, a negative company.
TEST(DemoScripts, LogoListAndGraphicHeader) {
    ScratchFolder scratch;
    const fs::path list = scratch.path() / "logos.txt";
    std::ofstream(list) << "# comment\n\n7  a.bmp  graphic-header  # trailing comment\n";
    const auto entries = demo::readLogoList(list);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].company, 7);
    EXPECT_EQ(entries[0].file, scratch.path() / "a.bmp");
    EXPECT_EQ(entries[0].storage, demo::LogoStorage::GraphicHeader);

    for (const char* bad : {"x a.bmp plain\n", "1 a.bmp\n", "1 a.bmp zipped\n",
                            "1 a.bmp plain extra\n", "-2 a.bmp plain\n"}) {
        std::ofstream(list) << bad;
        EXPECT_THROW(demo::readLogoList(list), std::runtime_error) << bad;
    }

    // A 300-byte image gives size 0x012C, stored least significant byte first as 0x2C, 0x01, 0x00,
    // 0x00 after the first four header bytes, and the image follows unchanged.
    const engine::Bytes image(300, 0xAB);
    const engine::Bytes stored = demo::withGraphicHeader(image);
    EXPECT_EQ(engine::Bytes(stored.begin(), stored.begin() + 8),
              (engine::Bytes{0x01, 0x00, 0x00, 0x01, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(engine::Bytes(stored.begin() + 8, stored.end()), image);
}

}  // namespace
}  // namespace kavro::test
