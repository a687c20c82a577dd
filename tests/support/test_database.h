// A fresh host database for one test: made by the same scripts as the demo database, in a
// temporary folder removed at the end, with credentials generated at run time. Databases are
// copied from a template built once per test process, so making one is cheap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/scratch_server.h"
#include "kavro/engine.h"
#include "test_files.h"

namespace kavro::test {

enum class Content {
    Empty,  // schemas, stored routines, error messages and session settings; no business rows
    Demo,   // plus the demo data: companies 1 to 5 (the user sees 1 to 4), invoices, logos
};

// Which driver the database is on: a folder of the embedded engine, or a database of its own on
// the test server (./test.sh starts one; see pg_server.h).
enum class Driver { Embedded, Server };

// "embedded" / "server", for the names of tests run on both.
std::string driverName(Driver driver);

using Params = std::vector<std::pair<std::string, engine::Value>>;
using Row = std::vector<engine::Value>;

// A query's result with its columns, fields found by name as the plug-in finds them.
struct Table {
    std::vector<engine::Column> columns;
    std::vector<Row> rows;

    // Index of the column named `name` (exact case, as the engine reports it); throws
    // std::out_of_range for an unknown name.
    std::size_t column(const std::string& name) const;
    const engine::Value& at(std::size_t row, const std::string& name) const;
    std::vector<std::string> columnNames() const;
};

// One product line of a test invoice. By default a carton line: 10 cartons, 100 kg net, 110 kg
// gross, unit value 1.
struct TestLine {
    std::string productCode = "10.0101";
    std::string product = "FROZEN WHOLE CHICKEN";  // the product's description
    std::optional<std::string> customerDescription;
    std::string unitType = "C";
    double quantity = 10;
    std::optional<double> shippedQuantity = 10;
    std::optional<double> netWeight = 100;
    std::optional<double> grossWeight = 110;
    double unitValue = 1;
};

struct TestContainer {
    std::string number = "TEST 000001-0";
    std::vector<TestLine> lines;
};

// An export invoice with its sales order. Country, port, importer and consignee are found by
// name or added; nullopt leaves the reference empty. A company that does not exist yet is added
// as "Empresa <code>".
struct TestInvoice {
    int company = 1;
    std::string number = "1/2024";
    std::string contract = "CT-TEST";
    std::string currency = "US$";
    std::optional<std::string> country = "Japão";
    std::optional<std::string> port = "Yokohama";
    std::optional<std::string> importer = "Nippon Foods Trading Co., Ltd.";
    std::optional<std::string> consignee = "Mitsuwa Shoji K.K.";
    std::optional<std::string> vessel = "MSC ANNA";
    std::optional<std::string> shippingMarks = "NFT / YOKOHAMA";
    std::optional<engine::DateTime> departure;
    std::optional<engine::DateTime> arrival;
    std::optional<engine::DateTime> draftDeadline;
    std::vector<TestContainer> containers;
    std::vector<double> advances;       // movements marked as advance payments
    std::vector<double> otherPayments;  // movements that are not
};

struct InvoiceKeys {
    std::int64_t invoice = 0;
    std::int64_t order = 0;
    std::vector<std::int64_t> containers;
};

class TestDatabase {
  public:
    explicit TestDatabase(Content content = Content::Empty, Driver driver = Driver::Embedded);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The database folder (embedded only).
    const std::filesystem::path& folder() const;
    // What openDatabase takes: the folder, or the server database's URI.
    std::string name() const;
    Driver driver() const { return driver_; }
    // The administrator the database was made with; KAVRO_USER is granted to it.
    const std::string& user() const;  // upper-cased, as USER returns it
    const std::string& password() const;
    const std::string& rolePassword() const;  // of the role KAVRO_USER

    // The connection opened with the fixture (default session), and its handle. The fixture
    // closes it; do not close it yourself.
    engine::Connection& connection() { return *connection_; }
    const void* handle() const { return connection_->handle(); }

    // A further connection, closed with the fixture or by close().
    engine::Connection& open(const std::string& user, const std::string& password,
                             engine::Session& session = engine::Session::defaultSession());
    void close(engine::Connection& connection);
    // A new user with a random password and the roles the demo user has (KAVRO_APP, enabled at
    // logon, and KAVRO_USER); returns the password.
    std::string addUser(const std::string& name);

    // Statements on connection().
    void execute(const std::string& sql, const Params& params = {});
    std::vector<Row> query(const std::string& sql, const Params& params = {});
    Table select(const std::string& sql, const Params& params = {});
    // The same on another connection (rows of global temporary tables are per connection).
    static Table selectOn(engine::Connection& connection, const std::string& sql,
                          const Params& params = {});
    // The first column of the first row; Null when there is no row.
    engine::Value scalar(const std::string& sql, const Params& params = {});

    // Rows a case needs.
    void addCompany(int code, const std::string& name,
                    const std::optional<engine::Bytes>& logo = std::nullopt);
    // A permission row: `user` (default: the fixture's user) may see the company.
    void allowCompany(int code, const std::string& user = {});
    // A row of kavro.kavro_session (hand-over rows start with "*BDE*").
    void addSessionRow(const std::string& name, const std::optional<std::string>& value,
                       double order);
    InvoiceKeys addInvoice(const TestInvoice& invoice);
    // One accounting entry; nature 'D' or 'C', state 'P' (pending) or 'C' (posted).
    void addAccountingEntry(int company, engine::DateTime date, std::int64_t key,
                            const std::string& kind, const std::string& document,
                            const std::string& account, const std::string& nature, double value,
                            const std::string& state = "P");
    void addAccount(int company, const std::string& account, const std::string& description);

  private:
    struct CloseConnection {
        void operator()(engine::Connection* connection) const;
    };
    using ConnectionPtr = std::unique_ptr<engine::Connection, CloseConnection>;
    class Folder {
      public:
        Folder();
        ~Folder();
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        const std::filesystem::path& path() const { return path_; }

      private:
        std::filesystem::path path_;
    };

    Folder folder_;  // declared first: removed after the connections are closed
    std::optional<demo::ScratchServerDatabase> server_;  // likewise
    ConnectionPtr connection_;
    std::vector<ConnectionPtr> others_;
    Content content_;
    Driver driver_;
};

}  // namespace kavro::test
