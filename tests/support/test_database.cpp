/*
 * Implements the TestDatabase fixture. The constructor takes the cached template for its content
 * and driver and gets a database from it. For the embedded driver it copies the template folder
 * into the fixture's own folder; for the server driver it builds a scratch server database from a
 * prefix and the template's server database. It then opens the fixture connection with the
 * template's credentials. query and scalar are built on select, which delegates to selectOn, and
 * the add* helpers insert the rows a case needs. addInvoice first looks up or adds every
 * referenced row, so the keys exist before the writer stores the order, invoice, containers and
 * movements.
 */
#include "test_database.h"

#include <random>
#include <stdexcept>

#include "demo/calendar.h"
#include "demo/demo_database.h"
#include "demo/invoice_writer.h"
#include "kavro/sql_text.h"
#include "template_cache.h"

namespace kavro::test {
namespace fs = std::filesystem;

namespace {

// Keys may come back as integer or float values. A float is truncated by the cast, so 7.0 gives 7
// and 3.9 gives 3. Null, text or any other kind gives 0, which callers read as "no count" or "no
// key".
std::int64_t asKey(const engine::Value& value) {
    if (value.isInteger()) {
        return value.asInteger();
    }
    if (value.isFloat()) {
        return static_cast<std::int64_t>(value.asFloat());
    }
    return 0;
}

// nullopt becomes a Null value, so the column gets NULL rather than an empty text.
engine::Value textOrNull(const std::optional<std::string>& text) {
    return text ? engine::Value(*text) : engine::Value();
}

}  // namespace

// The deleter of ConnectionPtr. The pointer holds the address of what openDatabase returned, so
// ending it goes through the engine's close instead of delete.
void TestDatabase::CloseConnection::operator()(engine::Connection* connection) const {
    engine::closeDatabase(*connection);
}

TestDatabase::Folder::Folder() : path_(makeTemporaryFolder("kavro-test-")) {}

// Errors are swallowed so the destructor cannot throw. Because folder_ is declared first it is
// destroyed last, after every connection on the files has been closed.
TestDatabase::Folder::~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string driverName(Driver driver) {
    return driver == Driver::Server ? "server" : "embedded";
}

TestDatabase::TestDatabase(Content content, Driver driver) : content_(content), driver_(driver) {
    const auto& made = detail::templateDatabase(content, driver);
    if (driver == Driver::Server) {
        server_.emplace("kavro_t_", made.serverDatabase);
    } else {
        // folder_ already exists, empty, from makeTemporaryFolder, so the recursive copy puts the
        // template's contents inside it.
        fs::copy(made.folder, folder_.path(), fs::copy_options::recursive);
    }
    // Opened only after the copy or scratch database is in place. name() picks the folder or the
    // server URI to match.
    connection_.reset(&engine::openDatabase(name(), made.user, made.password));
}

TestDatabase::~TestDatabase() = default;

const fs::path& TestDatabase::folder() const {
    if (server_) {
        // Only the embedded driver has a folder; server databases are reached through name().
        throw std::logic_error("a test database on the server has no folder; use name()");
    }
    return folder_.path();
}

std::string TestDatabase::name() const {
    return server_ ? server_->uri() : folder_.path().string();
}

// The credentials are not stored in the fixture. Each call looks the template up again by the
// stored content and driver.
const std::string& TestDatabase::user() const {
    return detail::templateDatabase(content_, driver_).user;
}

const std::string& TestDatabase::password() const {
    return detail::templateDatabase(content_, driver_).password;
}

const std::string& TestDatabase::rolePassword() const {
    return detail::templateDatabase(content_, driver_).rolePassword;
}

engine::Connection& TestDatabase::open(const std::string& user, const std::string& password,
                                       engine::Session& session) {
    // Kept in others_, so it is closed by close() or when the fixture is destroyed.
    others_.emplace_back(&engine::openDatabase(name(), user, password, session));
    return *others_.back();
}

void TestDatabase::close(engine::Connection& connection) {
    // Connections are matched by address. Erasing the entry runs CloseConnection.
    for (auto it = others_.begin(); it != others_.end(); ++it) {
        if (it->get() == &connection) {
            others_.erase(it);
            return;
        }
    }
    // Also thrown for connection(), which is not in others_.
    throw std::invalid_argument("close: not a connection opened with TestDatabase::open");
}

std::string TestDatabase::addUser(const std::string& name) {
    // A 20-character password of letters and digits, created and granted on the fixture
    // connection.
    std::string password = randomText(20);
    connection().createUser(name, password);
    connection().grantRole(demo::kAppRoleName, name);
    connection().grantRole(demo::kRoleName, name);
    if (server_) {
        // A user of a server belongs to the whole server: it goes with this database.
        server_->dropRoleAtEnd(engine::upperName(name));
    }
    return password;
}

void TestDatabase::execute(const std::string& sql, const Params& params) {
    connection().execute(sql, params);
}

std::size_t Table::column(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Exact, case-sensitive match; the first column with that name wins.
        if (columns[i].name == name) {
            return i;
        }
    }
    throw std::out_of_range("no column named " + name);
}

const engine::Value& Table::at(std::size_t row, const std::string& name) const {
    // A row index past the end throws std::out_of_range from rows.at, as an unknown column does.
    return rows.at(row).at(column(name));
}

std::vector<std::string> Table::columnNames() const {
    std::vector<std::string> names;
    for (const auto& c : columns) {
        names.push_back(c.name);
    }
    return names;
}

Table TestDatabase::select(const std::string& sql, const Params& params) {
    return selectOn(connection(), sql, params);
}

Table TestDatabase::selectOn(engine::Connection& connection, const std::string& sql,
                             const Params& params) {
    // Parameters are bound by name in the order given. The column list is read after execute, and
    // each fetched row is copied value by value for every column.
    engine::Cursor cursor(connection, sql);
    for (const auto& [name, value] : params) {
        cursor.bind(name, value);
    }
    cursor.execute();
    Table table;
    table.columns = cursor.columns();
    while (cursor.fetch()) {
        Row row;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            row.push_back(cursor.value(i));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<Row> TestDatabase::query(const std::string& sql, const Params& params) {
    return select(sql, params).rows;
}

engine::Value TestDatabase::scalar(const std::string& sql, const Params& params) {
    const auto rows = query(sql, params);
    // Null both for no row and for a row with no columns.
    return rows.empty() || rows.front().empty() ? engine::Value() : rows.front().front();
}

void TestDatabase::addCompany(int code, const std::string& name,
                              const std::optional<engine::Bytes>& logo) {
    execute(
        "INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, logotipo) "
        "VALUES (:codigo, :nome, :logo)",
        {{"codigo", code},
         {"nome", name},
         {"logo", logo ? engine::Value(*logo) : engine::Value()}});
}

void TestDatabase::allowCompany(int code, const std::string& user) {
    execute(
        "INSERT INTO kavro.permissao_empresa (usuario, codigo_empresa) "
        "VALUES (upper(:usuario), :codigo)",
        {{"usuario", user.empty() ? this->user() : user}, {"codigo", code}});
}

void TestDatabase::addSessionRow(const std::string& name, const std::optional<std::string>& value,
                                 double order) {
    execute(
        "INSERT INTO kavro.kavro_session (name, c_value, n_value) "
        "VALUES (:nome, :valor, :ordem)",
        {{"nome", name}, {"valor", textOrNull(value)}, {"ordem", order}});
}

namespace {

// The key of the row of `table` whose `nameColumn` is `name`, adding the row (key max + 1, the
// name in every column of `nameColumns`) when there is none.
std::int64_t findOrAdd(TestDatabase& db, const std::string& table, const std::string& keyColumn,
                       const std::vector<std::string>& nameColumns, const std::string& name) {
    // Looks the row up by the first name column only.
    const auto found = db.scalar(
        "SELECT " + keyColumn + " FROM " + table + " WHERE " + nameColumns.front() + " = :nome",
        {{"nome", name}});
    if (!found.isNull()) {
        return asKey(found);
    }
    // The next key is max + 1, and nvl turns an empty table into 1. Existing keys 3 and 7 give 8.
    const std::int64_t key =
        asKey(db.scalar("SELECT nvl(max(" + keyColumn + "), 0) + 1 FROM " + table));
    std::string columns = keyColumn, values = ":chave";
    // The same name fills every name column; the currency "US$" goes into both cifra and descricao
    // of kavro_fin.indice.
    for (const auto& column : nameColumns) {
        columns += ", " + column;
        values += ", :nome";
    }
    db.execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")",
               {{"chave", key}, {"nome", name}});
    return key;
}

std::optional<std::int64_t> findOrAdd(TestDatabase& db, const std::string& table,
                                      const std::string& keyColumn,
                                      const std::vector<std::string>& nameColumns,
                                      const std::optional<std::string>& name) {
    // An absent name leaves the reference empty without any query.
    if (!name) {
        return std::nullopt;
    }
    return findOrAdd(db, table, keyColumn, nameColumns, *name);
}

}  // namespace

InvoiceKeys TestDatabase::addInvoice(const TestInvoice& invoice) {
    // The company is added as "Empresa <code>" only when no row has that code. For code 7 the name
    // is "Empresa 7".
    if (asKey(scalar("SELECT count(*) FROM kavro_fis.empresa WHERE codigo_empresa = :c",
                     {{"c", invoice.company}})) == 0) {
        addCompany(invoice.company, "Empresa " + std::to_string(invoice.company));
    }
    demo::InvoiceWriter writer(connection());

    demo::OrderRow order;
    order.company = invoice.company;
    order.description = invoice.contract;
    order.currency = static_cast<int>(findOrAdd(*this, "kavro_fin.indice", "codigo_indice",
                                                {"cifra", "descricao"}, invoice.currency));
    order.country = findOrAdd(*this, "kavro_fis.pais", "id_pais", {"descricao"}, invoice.country);
    order.customer =
        findOrAdd(*this, "kavro_fin.cliente", "codigo_cliente", {"razao_social"}, invoice.importer);
    order.consignee = findOrAdd(*this, "kavro_fin.cliente", "codigo_cliente", {"razao_social"},
                                invoice.consignee);
    order.shippingMarks = invoice.shippingMarks;

    InvoiceKeys keys;
    // The order is written first, because the invoice row needs its key.
    keys.order = writer.addOrder(order);

    demo::InvoiceRow row;
    row.number = invoice.number;
    row.order = keys.order;
    row.vessel = invoice.vessel;
    row.departure = invoice.departure;
    row.arrival = invoice.arrival;
    row.draftDeadline = invoice.draftDeadline;
    row.port = findOrAdd(*this, "kavro_ven.porto", "sequencial_porto", {"descricao"}, invoice.port);
    keys.invoice = writer.addInvoice(row);

    for (const auto& container : invoice.containers) {
        std::vector<demo::LineRow> lines;
        for (const auto& line : container.lines) {
            // A product is found by its code. When no row matches, the writer adds it with the
            // line's description and its new key is used.
            const auto product =
                scalar("SELECT sequencial_produto FROM kavro_ven.produto WHERE codigo_produto = :c",
                       {{"c", line.productCode}});
            demo::LineRow out;
            out.product = product.isNull() ? writer.addProduct(line.productCode, line.product)
                                           : asKey(product);
            out.customerDescription = line.customerDescription;
            out.unitType = line.unitType;
            out.quantity = line.quantity;
            out.shippedQuantity = line.shippedQuantity;
            out.netWeight = line.netWeight;
            out.grossWeight = line.grossWeight;
            out.unitValue = line.unitValue;
            lines.push_back(out);
        }
        // Container keys are pushed in the order of invoice.containers.
        keys.containers.push_back(writer.addContainer(keys.invoice, container.number, lines));
    }
    // Every movement is dated at the departure, or at a fixed date when there is none.
    const engine::DateTime paid = invoice.departure.value_or(demo::dateOf(2024, 1, 15));
    for (const double value : invoice.advances) {
        // true marks an advance payment and false any other payment.
        writer.addMovement(keys.invoice, paid, value, true);
    }
    for (const double value : invoice.otherPayments) {
        writer.addMovement(keys.invoice, paid, value, false);
    }
    return keys;
}

void TestDatabase::addAccountingEntry(int company, engine::DateTime date, std::int64_t key,
                                      const std::string& kind, const std::string& document,
                                      const std::string& account, const std::string& nature,
                                      double value, const std::string& state) {
    // The id is max + 1, worked out in the same INSERT ... SELECT, and nvl gives 1 on an empty
    // table.
    execute(
        "INSERT INTO kavro_fis.lancamento_contabil (id_lancamento, codigo_empresa, data, chave, "
        "especie, documento, conta, natureza, valor, situacao) "
        "SELECT nvl(max(id_lancamento), 0) + 1, :empresa, :data, :chave, :especie, :documento, "
        ":conta, :natureza, :valor, :situacao FROM kavro_fis.lancamento_contabil",
        {{"empresa", company},
         {"data", date},
         {"chave", key},
         {"especie", kind},
         {"documento", document},
         {"conta", account},
         {"natureza", nature},
         {"valor", value},
         {"situacao", state}});
}

void TestDatabase::addAccount(int company, const std::string& account,
                              const std::string& description) {
    execute(
        "INSERT INTO kavro_fis.plano_conta (codigo_empresa, conta, descricao) "
        "VALUES (:empresa, :conta, :descricao)",
        {{"empresa", company}, {"conta", account}, {"descricao", description}});
}

}  // namespace kavro::test
