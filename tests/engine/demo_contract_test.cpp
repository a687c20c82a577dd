// The host database answers the plug-in's statements, sent verbatim, with what the plug-in
// relies on: session hand-over and set-up, the single-value routines, the company list, the
// invoice lookup and key search, and the Shipping Details report over the demo invoices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "demo/demo_database.h"
#include "demo/sql_dir.h"
#include "demo/text_file.h"
#include "demo_helpers.h"
#include "reports/report_statements.h"
#include "support/both_drivers.h"
#include "support/test_database.h"

namespace kavro::test {
namespace {

using engine::Value;

// In LIKE only % and _ are wildcards, so the asterisks match literally and each row must start
// with "*BDE*". Ordering by n_value is what fixes the order the rows come back in.
constexpr const char* kHandOverSelect =
    "select * from kavro.kavro_session where name like '*BDE*%' order by n_value";
// Uses the same pattern as kHandOverSelect, so the delete removes exactly the rows that select
// reads.
constexpr const char* kHandOverDelete = "delete kavro.kavro_session where name like '*BDE*%'";
// The tests bind :empresa as a double, e.g. {"empresa", 5.0}.
constexpr const char* kSetEmpresa = "BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;";
// The alias EMPRESA is the column name the tests read the session company from; it is Null until
// SET_EMPRESA runs on that connection.
constexpr const char* kGetEmpresa = "select KAVRO.PKG_KAVRO.Get_Empresa EMPRESA from dual";

// Each group is an empty subclass so that it gets its own KAVRO_ON_BOTH_DRIVERS instantiation at
// the end of the file. GetParam() in its tests selects what each TestDatabase is opened with.
class DemoCompanyList : public OnBothDrivers {};
class DemoFixture : public OnBothDrivers {};
class DemoInvoiceLookup : public OnBothDrivers {};
class DemoSessionStatements : public OnBothDrivers {};
class DemoSingleValueStatements : public OnBothDrivers {};

// BuscaValor as the form calls it for an invoice number of a company.
std::string invoiceKeySearch(int company) {
    return "SELECT i.id_invoice FROM kavro_ven.invoice i, kavro_ven.ordem_venda o WHERE "
           "i.numero_invoice = :1\nAND ((i.id_ordem_venda = o.id_ordem_venda) and "
           "o.codigo_empresa = " +
           std::to_string(company) + ")";
}

// Rows are added out of n_value order. LIKE is case-sensitive here, so the "*bde*" row and "HOST
// STATE" are left out. "*BDE*A*BDE*B" still matches through the trailing %, which gives three
// rows.
TEST_P(DemoSessionStatements, HandOverRowsAreReadInOrderAndOnlyThoseAreDeleted) {
    TestDatabase db(Content::Empty, GetParam());
    db.addSessionRow("*BDE*DEFAULT COMPANY", "5", 2);
    db.addSessionRow("*BDE*LANGUAGE", "2", 1);
    db.addSessionRow("*BDE*A*BDE*B", std::nullopt, 3);
    db.addSessionRow("HOST STATE", "kept", 0);
    db.addSessionRow("*bde*LOWER", "not a hand-over row", 4);

    // Expected order by n_value: LANGUAGE (1), DEFAULT COMPANY (2), then the Null-valued row (3).
    const Table rows = db.select(kHandOverSelect);
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(textOf(rows.at(0, "NAME")), "*BDE*LANGUAGE");
    EXPECT_EQ(textOf(rows.at(1, "NAME")), "*BDE*DEFAULT COMPANY");
    EXPECT_EQ(textOf(rows.at(1, "C_VALUE")), "5");
    EXPECT_TRUE(rows.at(2, "C_VALUE").isNull());
    EXPECT_EQ(numberOf(rows.at(2, "N_VALUE")), 3);

    // Only "HOST STATE" and the lowercase row survive the delete, hence the count of 2.
    db.execute(kHandOverDelete);
    EXPECT_TRUE(db.query(kHandOverSelect).empty());
    EXPECT_EQ(numberOf(db.scalar("select count(*) from kavro.kavro_session")), 2);
}

// Two hosts on one database: what one commits the other reads, what it has not committed yet the
// other does not, and neither ever meets the other's hand-over rows (both write the same names).
TEST_P(DemoSessionStatements, TwoSessionsShareCommitsButNeverHandOverRows) {
    // first is the fixture's own connection; second is a separate login with the same credentials
    // on the same database.
    TestDatabase db(Content::Demo, GetParam());
    engine::Connection& first = db.connection();
    engine::Connection& second = db.open(db.user(), db.password());
    // Both connections insert the same name. The loop below expects each to read back only its own
    // value, so hand-over rows are kept per session.
    const auto handOver = [](engine::Connection& connection, const std::string& language) {
        connection.execute(
            "INSERT INTO kavro.kavro_session (name, c_value, n_value) VALUES (:n, :v, 1)",
            {{"n", std::string("*BDE*LANGUAGE")}, {"v", language}});
    };
    handOver(first, "2");
    handOver(second, "3");
    for (const auto& [connection, language] :
         {std::pair<engine::Connection*, const char*>{&first, "2"}, {&second, "3"}}) {
        const Table rows = TestDatabase::selectOn(*connection, kHandOverSelect);
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(textOf(rows.at(0, "C_VALUE")), language);
    }
    // The delete on second must leave first's row in place.
    second.execute(kHandOverDelete);
    EXPECT_EQ(TestDatabase::selectOn(first, kHandOverSelect).rows.size(), 1u);
    EXPECT_TRUE(TestDatabase::selectOn(second, kHandOverSelect).rows.empty());

    // The same count runs on second while first's insert is uncommitted (expecting 0) and again
    // after commit (expecting 1).
    const std::string newCompany =
        "select count(*) from kavro_fis.empresa where codigo_empresa = 98";
    {
        // The transaction is opened on first, which is db.connection(). That is the connection
        // addCompany is expected to write through, so its row stays invisible to second until
        // commit.
        engine::Transaction transaction(first);
        db.addCompany(98, "Empresa em digitação");
        EXPECT_EQ(numberOf(TestDatabase::selectOn(second, newCompany).rows.at(0).at(0)), 0);
        transaction.commit();
    }
    EXPECT_EQ(numberOf(TestDatabase::selectOn(second, newCompany).rows.at(0).at(0)), 1);
}

// Replays the set-up the plug-in runs on a connection it opened itself: role, then NLS parameters,
// then session company. Company 5 is granted first so SET_EMPRESA may select it.
TEST_P(DemoSessionStatements, SelfMadeConnectionSetUpRuns) {
    TestDatabase db(Content::Empty, GetParam());
    db.allowCompany(5);
    // The expected count of NLS rows after the second run equals the number of rows in
    // parametro_nls, so re-running must not add duplicates.
    const double settings = numberOf(db.scalar("select count(*) from kavro.parametro_nls"));
    db.execute("SET ROLE KAVRO_USER IDENTIFIED BY " + db.rolePassword());
    db.execute("BEGIN KAVRO.SET_NLS_PARAMETERS; END;");
    db.execute(kSetEmpresa, {{"empresa", 5.0}});

    EXPECT_EQ(numberOf(db.scalar(kGetEmpresa)), 5);
    EXPECT_EQ(textOf(db.scalar("select value from temp.kavro_session_state "
                               "where name = 'NLS_DATE_FORMAT'")),
              "DD/MM/YYYY");
    // Running it again replaces the settings instead of failing on the existing ones.
    db.execute("BEGIN KAVRO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(numberOf(db.scalar("select count(*) from temp.kavro_session_state "
                                 "where name like 'NLS%'")),
              settings);
}

TEST_P(DemoSessionStatements, RoleNeedsItsPassword) {
    TestDatabase db(Content::Empty, GetParam());
    // Prefixing "WRONG" makes the password differ from the real one whatever it is. The only
    // outcome accepted is an engine::Error with code 1979.
    try {
        db.execute("SET ROLE KAVRO_USER IDENTIFIED BY WRONG" + db.rolePassword());
        FAIL() << "a wrong role password was accepted";
    } catch (const engine::Error& e) {
        EXPECT_EQ(e.code(), 1979);
    }
}

// A known code returns the name. An unknown code (42) returns no row at all, not a row holding
// Null.
TEST_P(DemoSingleValueStatements, AnswerFromTheDemoData) {
    TestDatabase db(Content::Demo, GetParam());
    EXPECT_EQ(textOf(db.scalar("select RAZAO_SOCIAL NOME from KAVRO_FIS.EMPRESA WHERE "
                               "Codigo_Empresa=:empresa",
                               {{"empresa", 2.0}})),
              "Frigorífico São João da Boa Ventura Ltda.");
    EXPECT_TRUE(db.query("select RAZAO_SOCIAL NOME from KAVRO_FIS.EMPRESA WHERE "
                         "Codigo_Empresa=:empresa",
                         {{"empresa", 42.0}})
                    .empty());

    // The quoted alias must come back as exactly one column named "USER", and its value must equal
    // the login user name.
    const Table user = db.select("select user \"USER\" from dual");
    ASSERT_EQ(user.columnNames(), std::vector<std::string>{"USER"});
    EXPECT_EQ(textOf(user.at(0, "USER")), db.user());

    // The column must be typed DateTime, not text. Values are in fractional days, so 2.0 / 86400
    // tolerates two seconds between the database clock and serverNow().
    const Table clock = db.select("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(clock.columns.at(0).type, engine::FieldType::DateTime);
    EXPECT_NEAR(clock.at(0, "Data").asDateTime().days, engine::serverNow().days, 2.0 / 86400);
}

// The company is set on the fixture's connection only. A second connection still reads Null while
// the first reads 3.
TEST_P(DemoSingleValueStatements, SessionCompanyIsNullUntilSetAndPerConnection) {
    TestDatabase db(Content::Demo, GetParam());
    const Table before = db.select(kGetEmpresa);
    ASSERT_EQ(before.rows.size(), 1u);
    EXPECT_TRUE(before.at(0, "EMPRESA").isNull());

    db.execute(kSetEmpresa, {{"empresa", 3.0}});
    engine::Connection& other = db.open(db.user(), db.password());
    engine::Cursor fromOther(other, kGetEmpresa);
    fromOther.execute();
    ASSERT_TRUE(fromOther.fetch());
    EXPECT_TRUE(fromOther.value(0).isNull());
    EXPECT_EQ(numberOf(db.scalar(kGetEmpresa)), 3);
}

// The logo statement reads the session company's logo: stored as the file, behind the 8-byte
// graphic-field header, Null, or bytes that are not a bitmap.
TEST_P(DemoSingleValueStatements, LogoOfTheSessionCompany) {
    // Companies 1 to 4 cover, in order, the four storages named above. SET_EMPRESA switches
    // between them on the same connection.
    TestDatabase db(Content::Demo, GetParam());
    const std::string logoSql =
        "SELECT LOGOTIPO FROM KAVRO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
        "KAVRO.PKG_KAVRO.GET_EMPRESA";
    const auto logos = demo::sqlDirectory() / "demo" / "logos";
    const engine::Bytes plain = demo::readBinaryFile(logos / "brivanta_alimentos.bmp");
    const engine::Bytes second = demo::readBinaryFile(logos / "frigorifico_sao_joao.bmp");
    // Requires the plain file to start with 'B','M', so the check that company 4's bytes do not
    // start that way is a real contrast.
    ASSERT_EQ(plain.at(0), 'B');
    ASSERT_EQ(plain.at(1), 'M');

    // With no session company the WHERE compares against Null and matches nothing, so no row comes
    // back.
    EXPECT_TRUE(db.query(logoSql).empty()) << "no session company, no row";

    db.execute(kSetEmpresa, {{"empresa", 1.0}});
    EXPECT_EQ(db.scalar(logoSql), Value(plain));

    db.execute(kSetEmpresa, {{"empresa", 2.0}});
    const Value withHeader = db.scalar(logoSql);
    ASSERT_TRUE(withHeader.isBlob());
    const engine::Bytes& bytes = withHeader.asBlob();
    // The header is 8 bytes. Bytes 4 to 7 hold the file size, least significant byte first: a
    // 300-byte file gives 0x2C, 0x01, 0, 0.
    ASSERT_EQ(bytes.size(), second.size() + 8);
    const engine::Bytes header(bytes.begin(), bytes.begin() + 8);
    const auto size = static_cast<std::uint32_t>(second.size());
    EXPECT_EQ(header, (engine::Bytes{1, 0, 0, 1, static_cast<unsigned char>(size & 0xFF),
                                     static_cast<unsigned char>((size >> 8) & 0xFF),
                                     static_cast<unsigned char>((size >> 16) & 0xFF),
                                     static_cast<unsigned char>(size >> 24)}));
    // After the header the stored bytes must equal the file unchanged.
    EXPECT_TRUE(std::equal(second.begin(), second.end(), bytes.begin() + 8));

    // Company 3 gives one row holding Null, unlike the empty result when no session company is
    // set.
    db.execute(kSetEmpresa, {{"empresa", 3.0}});
    const auto nullLogo = db.query(logoSql);
    ASSERT_EQ(nullLogo.size(), 1u);
    EXPECT_TRUE(nullLogo[0][0].isNull());

    // Company 4's blob must be longer than two bytes and must not start with the bitmap's 'B','M'.
    db.execute(kSetEmpresa, {{"empresa", 4.0}});
    const Value notBitmap = db.scalar(logoSql);
    ASSERT_TRUE(notBitmap.isBlob());
    ASSERT_GT(notBitmap.asBlob().size(), 2u);
    EXPECT_FALSE(notBitmap.asBlob()[0] == 'B' && notBitmap.asBlob()[1] == 'M');
}

// Each name is prefixed by its two-digit code in parentheses after a space, e.g. code 1 shows "(
// 01) ". Rows come in code order. Only four of the five demo companies appear, matching the demo
// user's four permission rows.
TEST_P(DemoCompanyList, OffersThePermittedCompaniesFormatted) {
    TestDatabase db(Content::Demo, GetParam());
    const Table list = db.select(reports::kCompanyListSql);
    ASSERT_EQ(list.columnNames(), (std::vector<std::string>{"CODIGO_EMPRESA", "RAZAO_SOCIAL"}));
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        shown.push_back(textOf(list.at(i, "RAZAO_SOCIAL")));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"( 01) Brivanta Alimentos S.A.",
                                               "( 02) Frigorífico São João da Boa Ventura Ltda.",
                                               "( 03) Cooperativa Agroindustrial Vale Verde",
                                               "( 04) Exportadora Atlântica Ltda."}));
}

// A new user starts with no permitted companies, so the list is empty. Granting company 5 makes
// exactly that code appear, and the demo user's list stays 1 to 4.
TEST_P(DemoCompanyList, DependsOnTheConnectedUser) {
    TestDatabase db(Content::Demo, GetParam());
    const std::string password = db.addUser("OUTRO_USUARIO");
    engine::Connection& other = db.open("outro_usuario", password);
    // Uses a Cursor so the statement runs on the given connection rather than the fixture's own
    // one.
    const auto countFor = [&](engine::Connection& connection) {
        engine::Cursor cursor(connection, reports::kCompanyListSql);
        cursor.execute();
        std::vector<double> codes;
        while (cursor.fetch()) {
            codes.push_back(numberOf(cursor.value(0)));
        }
        return codes;
    };
    EXPECT_TRUE(countFor(other).empty());
    db.allowCompany(5, "OUTRO_USUARIO");
    EXPECT_EQ(countFor(other), std::vector<double>{5});
    EXPECT_EQ(countFor(db.connection()), (std::vector<double>{1, 2, 3, 4}));
}

// Filters to company 2 by a literal in the text. A set is used so row order does not matter, only
// which numbers appear.
TEST_P(DemoInvoiceLookup, ListsTheCompanysInvoicesAndFindsKeys) {
    TestDatabase db(Content::Demo, GetParam());
    const Table lookup = db.select(
        " select i.numero_invoice \"Numero Invoice\", o.id_ordem_venda \"Ordem de Venda\", "
        "o.descricao \"Contrato\"  from  kavro_ven.invoice i,        kavro_ven.ordem_venda o,"
        "        kavro_fis.empresa e  where o.codigo_empresa = e.codigo_empresa    and "
        "o.id_ordem_venda = i.id_ordem_venda    and e.codigo_empresa = 2");
    ASSERT_EQ(lookup.columnNames(),
              (std::vector<std::string>{"Numero Invoice", "Ordem de Venda", "Contrato"}));
    std::set<std::string> numbers;
    for (std::size_t i = 0; i < lookup.rows.size(); ++i) {
        numbers.insert(textOf(lookup.at(i, "Numero Invoice")));
    }
    EXPECT_EQ(numbers, (std::set<std::string>{"2001/2024", "2002/2024"}));

    struct Case {
        int company;
        std::string number;
        std::optional<double> key;
    };
    // The same number under companies 1 and 2 gives keys 6 and 7, so the pasted company filter
    // decides the match. The trailing-space case shows the comparison is exact.
    const Case cases[] = {
        {1, "2001/2024", 6},  // the same number under two companies
        {2, "2001/2024", 7},
        {1, "1001/2024", 1},
        {1, "5001/2024", std::nullopt},   // only under company 5
        {1, "1001/2024 ", std::nullopt},  // typed text is not trimmed
    };
    for (const auto& c : cases) {
        // The bind name "1" fills the positional :1 in invoiceKeySearch's text.
        const auto rows = db.query(invoiceKeySearch(c.company), {{"1", c.number}});
        if (c.key) {
            ASSERT_EQ(rows.size(), 1u) << c.number << " of company " << c.company;
            EXPECT_EQ(numberOf(rows[0][0]), *c.key);
        } else {
            EXPECT_TRUE(rows.empty()) << c.number << " of company " << c.company;
        }
    }
}

// The report's rows for demo invoices, field by field.
class DemoShippingDetails : public OnBothDrivers {
  protected:
    // Both parameters are bound by name. The company also filters, so invoice 7 gives nothing
    // under company 1 but three rows under company 2.
    Table report(double invoice, double company) {
        return db_.select(reports::kShippingDetailsSql,
                          {{"id_invoice", invoice}, {"codigo_empresa", company}});
    }
    // A Null becomes NaN so positions still line up with rows. NaN never compares equal, so an
    // EXPECT_EQ against a vector with a Null in it cannot pass.
    std::vector<double> numbers(const Table& t, const std::string& field) {
        std::vector<double> out;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            out.push_back(t.at(i, field).isNull() ? NAN : numberOf(t.at(i, field)));
        }
        return out;
    }

    // Initialised per test from GetParam(), so every report test reads a freshly built demo
    // database.
    TestDatabase db_{Content::Demo, GetParam()};
};

// Names and order must match exactly, the spelling BALLANCED included.
TEST_P(DemoShippingDetails, FieldsOfTheReport) {
    const Table t = report(1, 1);
    EXPECT_EQ(t.columnNames(),
              (std::vector<std::string>{
                  "IMPORTER",          "CONSIGNEE",       "MOEDA",       "DESTINATION",
                  "PORTOFDESTINATION", "NUMCONTAINER",    "IDCONTAINER", "RAZAOSOCIAL",
                  "INVOICE",           "VESSEL",          "ETD",         "ETA",
                  "ID_INVOICE",        "DEAD_LINE_DRAFT", "CONTRACT",    "CODE",
                  "PRODUCT",           "NETWEIGHT",       "GROSSWEIGHT", "UNITPRICE",
                  "SHIPPINGMARKS",     "ID_ORDEM_VENDA",  "ADVANCED",    "TOTAL",
                  "CARTONS",           "TOTAL_INVOICE",   "BALLANCED"}));
    // Dates must arrive as DateTime and amounts as Float, not as text.
    for (const char* date : {"ETD", "ETA", "DEAD_LINE_DRAFT"}) {
        EXPECT_EQ(t.columns.at(t.column(date)).type, engine::FieldType::DateTime) << date;
    }
    for (const char* number : {"NETWEIGHT", "UNITPRICE", "TOTAL", "TOTAL_INVOICE", "BALLANCED"}) {
        EXPECT_EQ(t.columns.at(t.column(number)).type, engine::FieldType::Float) << number;
    }
}

// Rows of one container are adjacent (0–1 and 2–3). 42525 + 34500 + 30240 + 5602.96 = 112867.96,
// less 40000 of advances leaves 72867.96, repeated on every row.
TEST_P(DemoShippingDetails, TwoContainersOfTwoLinesWithAdvances) {
    const Table t = report(1, 1);
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(textOf(t.at(0, "NUMCONTAINER")), "MSCU 482193-0");
    EXPECT_EQ(textOf(t.at(2, "NUMCONTAINER")), "TCLU 771045-2");
    EXPECT_EQ(textOf(t.at(0, "CODE")), "10.0205");
    EXPECT_EQ(textOf(t.at(1, "CODE")), "10.0412");
    EXPECT_EQ(numbers(t, "TOTAL"), (std::vector<double>{42525, 34500, 30240, 5602.96}));
    EXPECT_EQ(numberOf(t.at(0, "UNITPRICE")), 3150);
    EXPECT_EQ(textOf(t.at(1, "PRODUCT")), "FROZEN CHICKEN WINGS MID JOINT");
    EXPECT_EQ(textOf(t.at(0, "PRODUCT")), "CHICKEN BREAST BLSL IQF 2 KG");
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(numberOf(t.at(i, "TOTAL_INVOICE")), 112867.96);
        EXPECT_EQ(numberOf(t.at(i, "ADVANCED")), 40000);
        EXPECT_DOUBLE_EQ(numberOf(t.at(i, "BALLANCED")), 72867.96);
        EXPECT_EQ(textOf(t.at(i, "MOEDA")), "US$");
        EXPECT_EQ(textOf(t.at(i, "IMPORTER")), "Nippon Foods Trading Co., Ltd.");
        EXPECT_EQ(textOf(t.at(i, "CONSIGNEE")), "Mitsuwa Shoji K.K.");
        EXPECT_EQ(textOf(t.at(i, "DESTINATION")), "Japão");
        EXPECT_EQ(textOf(t.at(i, "PORTOFDESTINATION")), "Yokohama");
        EXPECT_EQ(textOf(t.at(i, "RAZAOSOCIAL")), "Brivanta Alimentos S.A.");
    }
    // The time part is midnight, so the date carries no time of day.
    EXPECT_EQ(engine::formatDateTime(t.at(0, "ETD").asDateTime()), "2024-03-08 00:00:00");
}

// Invoice 2 has no advances, so BALLANCED equals TOTAL_INVOICE. With 21600 and −1250 known, row 0
// accounts for 67150 − 21600 + 1250 = 46800.
TEST_P(DemoShippingDetails, OneLineContainerNegativeTotalNullsAndNoAdvances) {
    const Table t = report(2, 1);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(textOf(t.at(0, "NUMCONTAINER")), "HLXU 220381-7");
    EXPECT_NE(numberOf(t.at(0, "IDCONTAINER")), numberOf(t.at(1, "IDCONTAINER")));
    // No customer description: the product's own.
    EXPECT_EQ(textOf(t.at(0, "PRODUCT")), "FROZEN CHICKEN PAWS GRADE A");
    // No shipped quantity: cartons stay empty, the total uses the contracted quantity.
    EXPECT_TRUE(t.at(1, "CARTONS").isNull());
    EXPECT_EQ(numberOf(t.at(1, "TOTAL")), 21600);
    EXPECT_EQ(numberOf(t.at(2, "TOTAL")), -1250);
    // A missing advance shows as 0, not Null.
    EXPECT_EQ(numberOf(t.at(2, "ADVANCED")), 0);
    EXPECT_EQ(numberOf(t.at(2, "TOTAL_INVOICE")), 67150);
    EXPECT_EQ(numberOf(t.at(2, "BALLANCED")), 67150);
}

// Invoice 3 lacks importer, consignee, destination, port and shipping marks. Its rows must still
// appear, with Null in those fields.
TEST_P(DemoShippingDetails, MissingReferencesKeepTheRows) {
    const Table t = report(3, 1);
    ASSERT_EQ(t.rows.size(), 3u);
    for (const char* missing :
         {"IMPORTER", "CONSIGNEE", "DESTINATION", "PORTOFDESTINATION", "SHIPPINGMARKS"}) {
        EXPECT_TRUE(t.at(0, missing).isNull()) << missing;
    }
    EXPECT_EQ(textOf(t.at(0, "MOEDA")), "EUR");
    EXPECT_EQ(numberOf(t.at(0, "BALLANCED")), 44550);
}

// Invoice 4 yields no rows under company 1. Invoice 7 belongs to company 2: nothing under company
// 1, three rows under 2.
TEST_P(DemoShippingDetails, EmptyForAnInvoiceWithoutContainersOrOfAnotherCompany) {
    EXPECT_TRUE(report(4, 1).rows.empty());
    EXPECT_TRUE(report(7, 1).rows.empty());
    EXPECT_EQ(report(7, 2).rows.size(), 3u);
}

// All 120 lines of invoice 5 come back. IDCONTAINER must be non-decreasing, so each of the three
// containers' lines stay together. TOTAL_INVOICE must equal the sum of TOTAL within half a cent,
// and BALLANCED is that sum less 50000 of advances.
TEST_P(DemoShippingDetails, LongInvoiceKeepsContainersTogether) {
    const Table t = report(5, 1);
    ASSERT_EQ(t.rows.size(), 120u);
    std::vector<double> containers = numbers(t, "IDCONTAINER");
    EXPECT_TRUE(std::is_sorted(containers.begin(), containers.end()));
    EXPECT_EQ(std::set<double>(containers.begin(), containers.end()).size(), 3u);
    double sum = 0;
    for (const double total : numbers(t, "TOTAL")) {
        sum += total;
    }
    EXPECT_NEAR(numberOf(t.at(0, "TOTAL_INVOICE")), sum, 0.005);
    EXPECT_NEAR(numberOf(t.at(0, "TOTAL_INVOICE")), 112422.85, 0.005);
    EXPECT_NEAR(numberOf(t.at(0, "BALLANCED")), 112422.85 - 50000, 0.005);
}

// Starts empty; fields not set come from TestInvoice and TestLine defaults.
TEST_P(DemoFixture, InvoicesAddedByATestFeedTheReport) {
    TestDatabase db(Content::Empty, GetParam());
    TestInvoice invoice;
    invoice.company = 7;
    invoice.number = "77/2024";
    invoice.consignee = std::nullopt;
    TestLine byWeight;
    byWeight.productCode = "20.0001";
    byWeight.product = "FROZEN PORK BELLY";
    byWeight.unitType = "P";
    byWeight.unitValue = 2;
    // Two containers, the first with a default line and the by-weight line, the second with one
    // default line: three rows. The totals are 10 + 200 + 10 = 220. Less the advance of 5 that
    // gives 215; the 100 in otherPayments does not show in BALLANCED.
    invoice.containers = {{"CONT 1", {TestLine{}, byWeight}}, {"CONT 2", {TestLine{}}}};
    invoice.advances = {5};
    invoice.otherPayments = {100};
    const InvoiceKeys keys = db.addInvoice(invoice);
    ASSERT_EQ(keys.containers.size(), 2u);

    const Table t =
        db.select(reports::kShippingDetailsSql,
                  {{"id_invoice", static_cast<double>(keys.invoice)}, {"codigo_empresa", 7.0}});
    ASSERT_EQ(t.rows.size(), 3u);
    // addInvoice created company 7 itself and named it "Empresa 7".
    EXPECT_EQ(textOf(t.at(0, "RAZAOSOCIAL")), "Empresa 7");
    EXPECT_TRUE(t.at(0, "CONSIGNEE").isNull());
    EXPECT_EQ(textOf(t.at(0, "IMPORTER")), invoice.importer.value());
    EXPECT_EQ(numberOf(t.at(0, "TOTAL")), 10);
    EXPECT_EQ(numberOf(t.at(1, "TOTAL")), 200);
    EXPECT_EQ(numberOf(t.at(2, "TOTAL_INVOICE")), 220);
    EXPECT_EQ(numberOf(t.at(2, "ADVANCED")), 5);
    EXPECT_EQ(numberOf(t.at(2, "BALLANCED")), 215);

    // A second invoice reuses the references found by name.
    invoice.number = "78/2024";
    // Adding the same invoice under a new number must find the client, both products and the
    // company by name instead of inserting them again.
    db.addInvoice(invoice);
    EXPECT_EQ(numberOf(db.scalar("select count(*) from kavro_fin.cliente")), 1);
    EXPECT_EQ(numberOf(db.scalar("select count(*) from kavro_ven.produto")), 2);
    EXPECT_EQ(numberOf(db.scalar("select count(*) from kavro_fis.empresa")), 1);
}

// One instantiation per fixture. Each group's tests run for every parameter the macro supplies.
KAVRO_ON_BOTH_DRIVERS(DemoCompanyList);
KAVRO_ON_BOTH_DRIVERS(DemoFixture);
KAVRO_ON_BOTH_DRIVERS(DemoInvoiceLookup);
KAVRO_ON_BOTH_DRIVERS(DemoSessionStatements);
KAVRO_ON_BOTH_DRIVERS(DemoSingleValueStatements);
KAVRO_ON_BOTH_DRIVERS(DemoShippingDetails);

}  // namespace
}  // namespace kavro::test
