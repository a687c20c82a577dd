// kavro-sql as a user runs it: creating the demo database, printing query rows, its exit codes,
// and never showing a password.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "demo/demo_database.h"
#include "support/template_cache.h"
#include "support/test_database.h"

namespace kavro::test {
namespace {
namespace fs = std::filesystem;

// exitCode stays -1 when kavro-sql crashed, was killed or never finished normally, so it can never
// match the 0, 1 or 2 the tests expect; out and err hold everything the process wrote to each
// stream.
struct ShellRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs kavro-sql with `arguments` and only the given credential variables set.
ShellRun kavroSql(const QStringList& arguments, const Environment& environment = {}) {
    // Starts from the test's own environment but strips all five credential variables, so a
    // developer's exported KAVRO_* values cannot make a run pass or fail; only the pairs in
    // `environment` reach the child.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"KAVRO_DB_USER", "KAVRO_DB_PASSWORD", "KAVRO_ROLE_PASSWORD",
                             "KAVRO_ADMIN_USER", "KAVRO_ADMIN_PASSWORD"}) {
        env.remove(name);
    }
    for (const auto& [name, value] : environment) {
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(KAVRO_SQL_BIN, arguments);
    // Waits up to two minutes; on a timeout the expectation fails but whatever output arrived is
    // still read and returned.
    EXPECT_TRUE(process.waitForFinished(120000)) << "kavro-sql did not finish";
    ShellRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

class DemoShell : public ::testing::Test {
  protected:
    // Runs statements on the fixture's database with its credentials in the environment.
    ShellRun statements(const QStringList& arguments) {
        // The --db option comes first and the caller's arguments follow in order, so options such
        // as --param still precede the statements they apply to; the fixture's user and password
        // go in through the environment, never on the command line.
        return kavroSql(QStringList{"--db", q(db_.folder().string())} + arguments,
                        {{"KAVRO_DB_USER", db_.user()}, {"KAVRO_DB_PASSWORD", db_.password()}});
    }

    TestDatabase db_{Content::Demo};
};

TEST_F(DemoShell, QueryPrintsHeaderAndTabSeparatedRows) {
    // The parameter t holds a real tab and a backslash, so the expected row shows how a bound
    // value is escaped on output: tab becomes \t and the backslash is doubled.
    const ShellRun run = statements(
        {"--param", "t=a\tb\\c",
         "select i.numero_invoice, i.data_expectativa_saida, i.porto_destino, 2.5 * 2 x, "
         "0.1 y, -1250 z, :t t from kavro_ven.invoice i "
         "where i.id_invoice in (3, 4) order by i.id_invoice"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Column names come back upper-case as the header; fields are tab-separated, one line per row.
    // Invoice 1003 has nothing in PORTO_DESTINO, so its line has an empty field between two tabs,
    // and 2.5 * 2 prints as 5.
    EXPECT_EQ(run.out,
              "NUMERO_INVOICE\tDATA_EXPECTATIVA_SAIDA\tPORTO_DESTINO\tX\tY\tZ\tT\n"
              "1003/2024\t2024-04-02 00:00:00\t\t5\t0.1\t-1250\ta\\tb\\\\c\n"
              "1004/2024\t2024-04-20 00:00:00\t3\t5\t0.1\t-1250\ta\\tb\\\\c\n");
    EXPECT_EQ(run.err, "");
}

// Reads a printed field back: the inverse of kavro-sql's escaping.
std::string unescaped(const std::string& printed) {
    // Undoes the escaping one byte at a time. A lone backslash at the very end is kept as it is.
    std::string out;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (printed[i] != '\\' || i + 1 == printed.size()) {
            out += printed[i];
            continue;
        }
        const char next = printed[++i];
        // After ++i, i points at the x, so i + 2 < size ensures both hex digits exist; "\x1B"
        // reads back as the byte 0x1B. With fewer digits left, the x falls to the branch below and
        // is kept as a plain x.
        if (next == 'x' && i + 2 < printed.size()) {
            out += static_cast<char>(std::stoi(printed.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // Any other escaped character stands for itself, so "\\" yields one backslash.
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        }
    }
    return out;
}

TEST_F(DemoShell, StoredControlCharactersPrintEscapedAndReadBack) {
    struct Case {
        std::string stored;
        std::string printed;
    };
    // The third case shows that U+009B is escaped byte by byte as \xC2\x9B, while other multi-byte
    // UTF-8 prints raw. The last case stores the literal text \x41; its backslash is doubled so it
    // cannot read back as an escape.
    const Case cases[] = {
        {"tab\there\nline\r\\end", "tab\\there\\nline\\r\\\\end"},
        {"\x1b]0;title\x07\x1b[2Jrub\x7f", "\\x1B]0;title\\x07\\x1B[2Jrub\\x7F"},
        // U+009B is the 8-bit CSI; U+00A0 and the rest of Unicode print as they are.
        {"S\xc3\xa3o\xc2\x9b"
         "31m\xc2\xa0\xe2\x82\xac",
         "S\xc3\xa3o\\xC2\\x9B"
         "31m\xc2\xa0\xe2\x82\xac"},
        {"\\x41 \x01\x1f", "\\\\x41 \\x01\\x1F"},
    };
    QStringList arguments;
    int company = 0;
    // Case n updates company n through its own parameter vn, all in one run, so the demo data must
    // hold companies 1 to 4 for the select below to return exactly four rows.
    for (const auto& c : cases) {
        ++company;
        arguments << "--param" << q("v" + std::to_string(company) + "=" + c.stored)
                  << q("update kavro_fis.empresa set razao_social = :v" + std::to_string(company) +
                       " where codigo_empresa = " + std::to_string(company));
    }
    // Stops here if any update failed, since the output comparison would then be meaningless.
    ASSERT_EQ(statements(arguments).exitCode, 0);

    const ShellRun run =
        statements({"select razao_social from kavro_fis.empresa where codigo_empresa <= 4 order by "
                    "codigo_empresa"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string expected = "RAZAO_SOCIAL\n";
    for (const auto& c : cases) {
        expected += c.printed + "\n";
    }
    EXPECT_EQ(run.out, expected);
    // Skips the header line; each following line must read back to exactly the stored text, so
    // escaping loses nothing.
    std::size_t start = run.out.find('\n') + 1;
    for (const auto& c : cases) {
        const std::size_t end = run.out.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(unescaped(run.out.substr(start, end - start)), c.stored);
        start = end + 1;
    }
}

TEST_F(DemoShell, StatementsShareOneConnectionAndOthersPrintNothing) {
    // The company set by the PL/SQL block is still in effect for the later select, which proves
    // every statement runs on one session. :empresa is bound wherever it appears. Only the selects
    // print; the block and the update add nothing to stdout.
    const ShellRun run = statements(
        {"--param", "empresa=2", "BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;",
         "update kavro_fis.empresa set razao_social = 'Nova' where codigo_empresa = 3",
         "select KAVRO.PKG_KAVRO.Get_Empresa EMPRESA from dual",
         "select razao_social from kavro_fis.empresa where codigo_empresa in (:empresa, 3) "
         "order by 1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "EMPRESA\n2\n"
              "RAZAO_SOCIAL\nFrigorífico São João da Boa Ventura Ltda.\nNova\n");
}

TEST_F(DemoShell, FailuresAndUsageErrors) {
    struct Case {
        QStringList arguments;
        int exitCode;
        std::string errStart;
    };
    // Database errors exit with 1 and report the ORA code; usage errors exit with 2 and a message
    // that starts with kavro-sql:. rfind(prefix, 0) == 0 is a starts-with test.
    const Case cases[] = {
        {{"select * from kavro.nao_existe"}, 1, "ORA-00942"},
        {{"select 1 from dual", "select * from kavro.nao_existe"}, 1, "ORA-00942"},
        {{"select :x from dual"}, 2, "kavro-sql: no value for the parameter :X"},
        {{"--param", "novalue", "select 1 from dual"}, 2, "kavro-sql: --param needs"},
        {{"--bogus", "select 1 from dual"}, 2, "kavro-sql: unknown option --bogus"},
        {{}, 2, "kavro-sql: no statement to run"},
        {{"--scale", "3", "select 1 from dual"}, 2, "kavro-sql: --scale applies only"},
    };
    for (const auto& c : cases) {
        const ShellRun run = statements(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    }
    // The first statement's rows are printed before the second one fails.
    EXPECT_EQ(statements({"select 1 one from dual", "select * from kavro.nao_existe"}).out,
              "ONE\n1\n");
}

// Credentials here go through --user and --password instead of the environment; neither the wrong
// password nor the fixture's real one may appear in either stream.
TEST_F(DemoShell, WrongPasswordFailsWithoutShowingAnyPassword) {
    // A random suffix makes a match in the output mean the password itself was echoed, not some
    // unrelated text.
    const std::string wrong = "Wrong" + randomText(12);
    const ShellRun run = kavroSql({"--db", q(db_.folder().string()), "--user", q(db_.user()),
                                   "--password", q(wrong), "select 1 from dual"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("ORA-01017", 0), 0u) << run.err;
    EXPECT_EQ((run.out + run.err).find(wrong), std::string::npos);
    EXPECT_EQ((run.out + run.err).find(db_.password()), std::string::npos);

    // With no user from options or the environment, the run is a usage error that names the
    // variable to set.
    const ShellRun missing = kavroSql({"--db", q(db_.folder().string()), "select 1 from dual"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("KAVRO_DB_USER"), std::string::npos) << missing.err;
}

TEST(DemoShellCreate, CreatesOnceThenRefuses) {
    const fs::path root = makeTemporaryFolder("kavro-shell-test-");
    const fs::path dir = root / "demo";
    const Environment credentials = {{"KAVRO_DB_USER", "demo"},
                                     {"KAVRO_DB_PASSWORD", randomText(20)},
                                     {"KAVRO_ROLE_PASSWORD", randomText(29)},
                                     {"KAVRO_ADMIN_USER", "demo_admin"},
                                     {"KAVRO_ADMIN_PASSWORD", randomText(20)}};

    // Only the first two credentials are given, so creation is refused with exit 2 before anything
    // is written to disk.
    const ShellRun noRole =
        kavroSql({"--db", q(dir.string()), "--create-demo"}, {credentials[0], credentials[1]});
    EXPECT_EQ(noRole.exitCode, 2);
    EXPECT_NE(noRole.err.find("KAVRO_ROLE_PASSWORD"), std::string::npos) << noRole.err;
    EXPECT_FALSE(fs::exists(dir));

    const ShellRun created =
        kavroSql({"--db", q(dir.string()), "--create-demo", "--scale", "2"}, credentials);
    EXPECT_EQ(created.exitCode, 0) << created.err;
    // User names are skipped because they are plain words such as demo, which is also the folder's
    // name. Only the passwords have to stay unseen.
    for (const auto& [name, value] : credentials) {
        if (name != "KAVRO_DB_USER" && name != "KAVRO_ADMIN_USER") {
            EXPECT_EQ((created.out + created.err).find(value), std::string::npos) << name;
        }
    }
    // With --scale 2 the demo holds 13 invoices.
    const ShellRun count = kavroSql(
        {"--db", q(dir.string()), "select count(*) n from kavro_ven.invoice"}, credentials);
    EXPECT_EQ(count.out, "N\n13\n") << count.err;

    // A second --create-demo on the same folder fails with exit 2 and leaves the existing database
    // readable and unchanged.
    const ShellRun again = kavroSql({"--db", q(dir.string()), "--create-demo"}, credentials);
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.err.find("already holds a database"), std::string::npos) << again.err;
    EXPECT_EQ(
        kavroSql({"--db", q(dir.string()), "select count(*) n from kavro_ven.invoice"}, credentials)
            .out,
        "N\n13\n");

    const ShellRun help = kavroSql({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage:", 0), 0u);

    // The error_code form keeps a failed clean-up from throwing at the end of the test.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// The names below `dir` that start with `prefix`.
std::vector<std::string> entriesStartingWith(const fs::path& dir, const std::string& prefix) {
    // Lists only direct entries, not recursively, sorted so they can be compared with an expected
    // vector; digits sort before letters, so a pid-named folder comes before .demo.building-notes.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DemoShellCreate, AKilledBuildLeavesNothingPastTheNextRun) {
    const fs::path root = makeTemporaryFolder("kavro-shell-test-");
    const fs::path dir = root / "demo";
    const Environment credentials = {{"KAVRO_DB_USER", "demo"},
                                     {"KAVRO_DB_PASSWORD", randomText(20)},
                                     {"KAVRO_ROLE_PASSWORD", randomText(29)},
                                     {"KAVRO_ADMIN_USER", "demo_admin"},
                                     {"KAVRO_ADMIN_PASSWORD", randomText(20)}};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : credentials) {
        env.insert(q(name), q(value));
    }
    QProcess build;
    build.setProcessEnvironment(env);
    // Scale 500 makes the build run long enough to be caught in the middle.
    build.start(KAVRO_SQL_BIN, {"--db", q(dir.string()), "--create-demo", "--scale", "500"});
    ASSERT_TRUE(build.waitForStarted());
    // Killed as soon as its staging folder holds the database files.
    while (build.state() == QProcess::Running &&
           !(entriesStartingWith(root, ".demo.building-").size() == 1 &&
             fs::exists(root / entriesStartingWith(root, ".demo.building-")[0] / "main.db"))) {
        // Polls every 5 ms. The [0] index is reached only when exactly one staging folder exists,
        // thanks to short-circuit evaluation.
        build.waitForFinished(5);
    }
    ASSERT_EQ(build.state(), QProcess::Running) << "the build ended before it could be killed";
    build.kill();
    build.waitForFinished();
    // The killed build never produced the target folder; its one staging folder is left behind for
    // the next run to deal with.
    EXPECT_FALSE(fs::exists(dir));
    ASSERT_EQ(entriesStartingWith(root, ".demo.building-").size(), 1u);

    // What a build still running or someone else keeps there is left alone.
    const std::string running = ".demo.building-" + std::to_string(::getpid()) + "-7";
    fs::create_directory(root / running);
    fs::create_directory(root / ".demo.building-notes");

    const ShellRun again = kavroSql({"--db", q(dir.string()), "--create-demo"}, credentials);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // Only the killed build's staging folder has gone; both folders created above survive the
    // rebuild.
    EXPECT_EQ(entriesStartingWith(root, ".demo.building-"),
              (std::vector<std::string>{running, ".demo.building-notes"}));
    // The rebuild without --scale holds 11 invoices.
    EXPECT_EQ(
        kavroSql({"--db", q(dir.string()), "select count(*) n from kavro_ven.invoice"}, credentials)
            .out,
        "N\n11\n");

    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace kavro::test
