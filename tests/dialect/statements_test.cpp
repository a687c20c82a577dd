// The library's own statements, exactly as it sends them, translated and run on the test
// database: Oracle's answers, Oracle's column names.
#include <gtest/gtest.h>

#include <cmath>

#include "oracle_db.h"
#include "reports/report_statements.h"
#include "shipping_data.h"

namespace kavro::test {
namespace {

// Joins the parts with "\n" between them and no trailing newline: {"a", "b"} gives "a\nb".
std::string lines(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) {
        out += (out.empty() ? "" : "\n") + std::string(p);
    }
    return out;
}

// The form's own statements, from the report's folder.
const std::string kCompanyList = reports::kCompanyListSql;
const std::string kReport = reports::kShippingDetailsSql;

// Appends "1" to the library's lookup prefix to make the complete statement.
const std::string kInvoiceLookup = std::string(reports::kInvoiceLookupSqlPrefix) + "1";

// Each test gets a fresh database, loaded with the shipping data in SetUp.
class LibraryStatements : public testing::Test {
  protected:
    void SetUp() override { loadShippingData(db); }

    // The value of `column` in `row` of `r`.
    static const Value& at(const Rows& r, std::size_t row, const std::string& column) {
        // Takes the first column with that name; rows.at throws for a row out of range, and an
        // unknown column throws.
        for (std::size_t c = 0; c < r.columns.size(); ++c) {
            if (r.columns[c] == column) {
                return r.rows.at(row).at(c);
            }
        }
        throw std::runtime_error("no column " + column);
    }

    // Integers are widened to double, so a check passes whether an expression came back as an
    // integer or a real.
    static double number(const Value& v) {
        return v.isInteger() ? static_cast<double>(v.asInteger()) : v.asFloat();
    }

    OracleDb db;
};

TEST_F(LibraryStatements, CompanyListShowsPermittedCompaniesWithSignPositionAndAccents) {
    // Two rows are expected, the companies PERMISSAO_EMPRESA allows.
    const Rows r = db.query(kCompanyList);
    EXPECT_EQ(r.columns, (std::vector<std::string>{"CODIGO_EMPRESA", "RAZAO_SOCIAL"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], Value("( 01) Brivanta Alimentos S.A."));
    EXPECT_EQ(r.rows[1][1], Value("( 02) Frigorífico São João Ltda."));
}

TEST_F(LibraryStatements, ReportQueryKeepsRowsWhoseOuterJoinedPartsAreMissing) {
    // The numeric binds are doubles, so matching relies on SQLite comparing 10.0 equal to an
    // integer key 10.
    const Rows r = db.query(kReport, {{"id_invoice", 10.0}, {"codigo_empresa", 1.0}});
    const std::vector<std::string> columns = {
        "IMPORTER",          "CONSIGNEE",       "MOEDA",       "DESTINATION",
        "PORTOFDESTINATION", "NUMCONTAINER",    "IDCONTAINER", "RAZAOSOCIAL",
        "INVOICE",           "VESSEL",          "ETD",         "ETA",
        "ID_INVOICE",        "DEAD_LINE_DRAFT", "CONTRACT",    "CODE",
        "PRODUCT",           "NETWEIGHT",       "GROSSWEIGHT", "UNITPRICE",
        "SHIPPINGMARKS",     "ID_ORDEM_VENDA",  "ADVANCED",    "TOTAL",
        "CARTONS",           "TOTAL_INVOICE",   "BALLANCED"};
    EXPECT_EQ(r.columns, columns);
    ASSERT_EQ(r.rows.size(), 3u);

    struct Line {
        std::int64_t container;
        const char* code;
        const char* product;
        double total;
        bool cartonsNull;
    };
    // Per-line values; the invoice-level columns are the same on every line and are checked in the
    // loop.
    const Line expected[] = {
        {1000, "P001", "Frango inteiro congelado", 3.02, false},  // by weight: 3 x 1.005
        {1000, "P002", "Coxa IQF", 125.00, true},                 // contracted 50 x 2.5
        {1001, "P001", "Frango inteiro congelado", 1.00, false},  // shipped 8 x 0.125
    };
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(number(at(r, row, "IDCONTAINER")), expected[row].container);
        EXPECT_EQ(at(r, row, "CODE"), Value(expected[row].code));
        EXPECT_EQ(at(r, row, "PRODUCT"), Value(expected[row].product));
        EXPECT_DOUBLE_EQ(number(at(r, row, "TOTAL")), expected[row].total);
        EXPECT_EQ(at(r, row, "CARTONS").isNull(), expected[row].cartonsNull);
        EXPECT_EQ(at(r, row, "IMPORTER"), Value("Nippon Foods Trading"));
        EXPECT_TRUE(at(r, row, "CONSIGNEE").isNull());
        EXPECT_TRUE(at(r, row, "DESTINATION").isNull());
        EXPECT_TRUE(at(r, row, "PORTOFDESTINATION").isNull());
        EXPECT_EQ(at(r, row, "MOEDA"), Value("US$"));
        EXPECT_EQ(at(r, row, "ETD"), Value("2024-03-08 00:00:00"));
        EXPECT_DOUBLE_EQ(number(at(r, row, "ADVANCED")), 130.5);  // advances only
        // 129.02 is the sum of the three line totals: 3.02 + 125.00 + 1.00.
        EXPECT_DOUBLE_EQ(number(at(r, row, "TOTAL_INVOICE")), 129.02);
        // TOTAL_INVOICE less ADVANCED: 129.02 - 130.5 = -1.48.
        EXPECT_DOUBLE_EQ(number(at(r, row, "BALLANCED")), -1.48);
    }
    EXPECT_DOUBLE_EQ(number(at(r, 0, "UNITPRICE")), 1005);
}

TEST_F(LibraryStatements, ReportQueryFiltersByInvoiceAndCompany) {
    const Rows other = db.query(kReport, {{"id_invoice", 11.0}, {"codigo_empresa", 1.0}});
    ASSERT_EQ(other.rows.size(), 1u);
    EXPECT_EQ(at(other, 0, "DESTINATION"), Value("Japão"));
    EXPECT_EQ(at(other, 0, "CONSIGNEE"), Value("Mitsuwa Shoji"));
    EXPECT_EQ(at(other, 0, "PORTOFDESTINATION"), Value("Yokohama"));
    EXPECT_DOUBLE_EQ(number(at(other, 0, "BALLANCED")), -2.0);  // 5 x 1 less the advance of 7

    // Invoice 10 does not match company 2, and invoice 20 gives no rows either.
    EXPECT_TRUE(db.query(kReport, {{"id_invoice", 10.0}, {"codigo_empresa", 2.0}}).rows.empty());
    EXPECT_TRUE(db.query(kReport, {{"id_invoice", 20.0}, {"codigo_empresa", 2.0}}).rows.empty());
}

// The outer joins become plain LEFT JOINs that SQLite's planner can order freely otherwise.
TEST_F(LibraryStatements, ReportQueryOuterJoinsArePlainLeftJoins) {
    // Counts occurrences, restarting each search one past the last hit; four LEFT JOINs and no
    // remaining (+) marker are expected.
    const std::string sql = db.translate(kReport).sql;
    std::size_t joins = 0;
    for (std::size_t at = sql.find(" LEFT JOIN "); at != std::string::npos;
         at = sql.find(" LEFT JOIN ", at + 1)) {
        ++joins;
    }
    EXPECT_EQ(joins, 4u);
    EXPECT_EQ(sql.find("(+)"), std::string::npos);
}

TEST_F(LibraryStatements, LookupWrapperWithMarkerCommentsFiltersAndOrders) {
    const std::string statement = lines({
        "SELECT * FROM (",
        kInvoiceLookup.c_str(),
        ")",
        "/* Clausula WHERE */",
        "WHERE Upper(\"Numero Invoice\") LIKE 'INV-1%' ",
        "/* Clausula ORDER BY */",
        "ORDER BY \"Ordem de Venda\"",
    });
    // LIKE 'INV-1%' keeps INV-10 and INV-11 and drops INV-20; the double-quoted names refer to the
    // lookup's aliases, spaces included.
    const Rows r = db.query(statement);
    EXPECT_EQ(r.columns,
              (std::vector<std::string>{"Numero Invoice", "Ordem de Venda", "Contrato"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], Value("INV-10"));
    EXPECT_EQ(r.rows[1][0], Value("INV-11"));

    // Search by a text typed in small letters against the column's accented capitals.
    const std::string byContract = lines({
        "SELECT * FROM (",
        kInvoiceLookup.c_str(),
        ")",
        "/* Clausula WHERE */",
        "WHERE Lower(\"Contrato\") LIKE '%japão%' ",
        "/* Clausula ORDER BY */",
    });
    // The match needs Lower to fold non-ASCII capitals such as Ã, so it depends on the Lower the
    // translation uses rather than on ASCII-only case folding.
    const Rows one = db.query(byContract);
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0][0], Value("INV-10"));
}

// The doubled quote is an escaped quote, so the pattern is %D'ORO%. The " AND ATIVO = 0 " after
// the ORDER BY marker extends the WHERE condition. decode gives 0 for any company other than 1, so
// the one row left belongs to another company.
TEST_F(LibraryStatements, MultiSelectionWrapperAndQuotesInSearchValues) {
    const std::string sql =
        "select 0 SEL, o.descricao, decode(o.codigo_empresa, 1, 1, 0) ATIVO "
        "from kavro_ven.ordem_venda o";
    const std::string statement = lines({
        "SELECT T.*  FROM (",
        sql.c_str(),
        ") T ",
        "/* Clausula WHERE */",
        "WHERE Upper(\"DESCRICAO\") LIKE '%D''ORO%' ",
        "/* Clausula ORDER BY */",
        " AND ATIVO = 0 ",
    });
    const Rows r = db.query(statement);
    EXPECT_EQ(r.columns, (std::vector<std::string>{"SEL", "DESCRICAO", "ATIVO"}));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1], Value("Contrato D'Oro"));
}

TEST_F(LibraryStatements, RowidColumnKeepsItsName) {
    // A ROWID selected from the table must come back under the name ROWID; all three invoices are
    // listed.
    const Rows r = db.query(
        "SELECT * FROM (\nselect rowid, i.numero_invoice from kavro_ven.invoice i\n)\n"
        "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NUMERO_INVOICE\"");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"ROWID", "NUMERO_INVOICE"}));
    EXPECT_EQ(r.rows.size(), 3u);
}

TEST_F(LibraryStatements, SingleValueRoutinesStatements) {
    EXPECT_EQ(db.query("select user \"USER\" from dual").columns, std::vector<std::string>{"USER"});
    // KAVRO_DEMO is the constructor's default user.
    EXPECT_EQ(db.query("select user \"USER\" from dual").rows[0][0], Value("KAVRO_DEMO"));

    // The translation hints SYSDATE's column as DateTime, and the quoted alias keeps its mixed
    // case.
    const auto clock = db.translate("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(clock.columnHints.size(), 1u);
    EXPECT_EQ(clock.columnHints[0], engine::FieldType::DateTime);
    EXPECT_EQ(db.query("SELECT SYSDATE \"Data\" FROM DUAL").columns,
              std::vector<std::string>{"Data"});

    // A package function named without parentheses is still called as a routine and answers 2.
    const Rows company = db.query("select KAVRO.PKG_KAVRO.Get_Empresa EMPRESA from dual");
    EXPECT_EQ(company.columns, std::vector<std::string>{"EMPRESA"});
    EXPECT_EQ(company.rows[0][0], Value(2));

    const Rows name =
        db.query("select RAZAO_SOCIAL NOME from KAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                 {{"empresa", 2.0}});
    EXPECT_EQ(name.columns, std::vector<std::string>{"NOME"});
    EXPECT_EQ(name.rows.at(0)[0], Value("Frigorífico São João Ltda."));

    // GET_EMPRESA in the WHERE clause selects company 2, whose LOGOTIPO is Null.
    const Rows logo = db.query(
        "SELECT LOGOTIPO FROM KAVRO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
        "KAVRO.PKG_KAVRO.GET_EMPRESA");
    ASSERT_EQ(logo.rows.size(), 1u);
    EXPECT_TRUE(logo.rows[0][0].isNull());

    // The positional placeholder :1 is bound by the parameter name "1".
    const Rows message = db.query("select kavro.pkg_erro.mensagem_erro(:1) mensagem from dual",
                                  {{"1", "ORA-00942: table or view does not exist"}});
    EXPECT_EQ(message.columns, std::vector<std::string>{"MENSAGEM"});
    EXPECT_EQ(message.rows[0][0], Value("Mensagem: ORA-00942: table or view does not exist"));
}

TEST_F(LibraryStatements, KeySearchBindsTheTypedTextAgainstTheCompanysInvoices) {
    const std::string statement =
        "SELECT i.id_invoice FROM kavro_ven.invoice i, kavro_ven.ordem_venda o WHERE "
        "i.numero_invoice = :1\nAND ((i.id_ordem_venda = o.id_ordem_venda) and o.codigo_empresa "
        "= 1)";
    // The typed text is bound as text to :1.
    const Rows found = db.query(statement, {{"1", "INV-11"}});
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_EQ(number(found.rows[0][0]), 11);
    EXPECT_TRUE(db.query(statement, {{"1", "INV-20"}}).rows.empty());  // another company's
}

// Of the three rows, LIKE '*BDE*%' matches only names starting with *BDE*, so OTHER*BDE* escapes
// both the query and the delete. Ordering by n_value puts DEFAULT COMPANY (1) before LANGUAGE (2).
TEST_F(LibraryStatements, SessionHandOverRowsAreReadAndDeleted) {
    db.execute("insert into kavro.kavro_session values ('*BDE*LANGUAGE', '2', 2)");
    db.execute("insert into kavro.kavro_session values ('*BDE*DEFAULT COMPANY', '5', 1)");
    db.execute("insert into kavro.kavro_session values ('OTHER*BDE*', 'x', 0)");
    const Rows r =
        db.query("select * from kavro.kavro_session where name like '*BDE*%' order by n_value");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"NAME", "C_VALUE", "N_VALUE"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], Value("*BDE*DEFAULT COMPANY"));
    // Oracle's DELETE without FROM.
    db.execute("delete kavro.kavro_session where name like '*BDE*%'");
    const Rows left = db.query("select name from kavro.kavro_session");
    ASSERT_EQ(left.rows.size(), 1u);
    EXPECT_EQ(left.rows[0][0], Value("OTHER*BDE*"));
}

TEST_F(LibraryStatements, InconsistencyListCutsTheDescription) {
    // A 300-character description is bound through :d; USUARIO and DATA_REGISTRO are not given in
    // the insert.
    const std::string longText(300, 'x');
    db.execute(
        "insert into kavro_fis.inconsistencia_contabilizacao "
        "(codigo_empresa, data, chave, especie, documento, descricao_erro) values "
        "(1, to_date('2024-03-08', 'YYYY-MM-DD'), 7001, 'INVOICE', '1001/2024', :d)",
        {{"d", longText}});
    const Rows r = db.query(lines({
        "select i.*,",
        "       substr(i.descricao_erro, 1, 250) descricao",
        "  from kavro_fis.inconsistencia_contabilizacao i",
        "order by i.data,",
        "         i.especie",
        " ",
    }));
    // The table's own columns (as the host database defines them), then the cut description.
    EXPECT_EQ(r.columns, (std::vector<std::string>{"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE",
                                                   "DOCUMENTO", "DESCRICAO_ERRO", "USUARIO",
                                                   "DATA_REGISTRO", "DESCRICAO"}));
    EXPECT_EQ(at(r, 0, "DESCRICAO_ERRO").asText().size(), 300u);
    // substr(..., 1, 250) keeps the first 250 of the 300 characters.
    EXPECT_EQ(at(r, 0, "DESCRICAO").asText().size(), 250u);
}

}  // namespace
}  // namespace kavro::test
