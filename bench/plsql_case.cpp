// Case "plsql": what running a loop inside a PL/SQL block costs. A block inserts 10,000 rows in a
// numeric FOR loop through the engine; the same rows are inserted by a loop of statements on
// SQLite's C interface (one statement prepared, bound and stepped per row, in one transaction).
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_case.h"
#include "bench_folder.h"
#include "kavro/engine.h"
#include "native_folder.h"
#include "timing.h"

namespace kavro::bench {
namespace {
namespace fs = std::filesystem;

constexpr int kIterations = 10000;
constexpr int kRounds = 9;

constexpr const char* kBlock =
    "begin for i in 1 .. 10000 loop insert into kavro.plsql_rows (n, twice) values (i, i * 2); "
    "end loop; end;";

// The schema's file opened straight with sqlite3.
class NativeSchema {
  public:
    explicit NativeSchema(const fs::path& file) : files_(file, SQLITE_OPEN_READWRITE) {}

    void exec(const char* sql) const { files_.exec(sql); }

    // The block's work as a loop of statements: one insert per row, in one transaction.
    void insertLoop() const {
        exec("BEGIN");
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, "INSERT INTO NATIVE_ROWS (N, TWICE) VALUES (?1, ?1 * 2)", -1,
                               &raw, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("native insert: ") + sqlite3_errmsg(db_));
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
        for (int i = 1; i <= kIterations; ++i) {
            sqlite3_bind_int64(raw, 1, i);
            if (sqlite3_step(raw) != SQLITE_DONE) {
                throw std::runtime_error(std::string("native insert: ") + sqlite3_errmsg(db_));
            }
            sqlite3_reset(raw);
        }
        statement.reset();
        exec("COMMIT");
    }

  private:
    NativeFolder files_;
    sqlite3* const db_ = files_.get();
};

double countOf(engine::Connection& connection, const char* sql) {
    engine::Cursor cursor(connection, sql);
    cursor.execute();
    cursor.fetch();
    const engine::Value value = cursor.value(0);
    return value.isInteger() ? static_cast<double>(value.asInteger()) : value.asFloat();
}

void runPlsqlCase() {
    TemporaryFolder folder;
    const fs::path dir = folder.path() / "db";
    const std::string admin = "BENCH_ADMIN_" + randomText(6);
    const std::string password = randomText(24);
    engine::createDatabase(dir.string(), admin, password, engine::DatabaseOptions{1000});
    engine::ScopedConnection connection(dir, admin, password);
    connection.get().execute("create table kavro.plsql_rows (n number, twice number)");
    connection.get().execute("create table kavro.native_rows (n number, twice number)");
    const NativeSchema native(dir / "kavro.db");

    connection.get().execute(kBlock);
    native.insertLoop();
    const double blockRows = countOf(connection.get(), "select count(*) from kavro.plsql_rows");
    const double nativeRows = countOf(connection.get(), "select count(*) from kavro.native_rows");
    if (blockRows != kIterations || nativeRows != kIterations) {
        throw std::runtime_error("the block inserted " + std::to_string(blockRows) +
                                 " rows and the native loop " + std::to_string(nativeRows));
    }
    printFigure("plsql_loop_iterations", kIterations, "rows", 0);

    // Each side empties its table first, untimed.
    const InterleavedTimes times = interleavedRuns(
        kRounds, {[&] {
                      connection.get().execute("delete from kavro.plsql_rows");
                      return microsecondsOf([&] { connection.get().execute(kBlock); });
                  },
                  [&] {
                      native.exec("DELETE FROM NATIVE_ROWS");
                      return microsecondsOf([&] { native.insertLoop(); });
                  }});
    printFigure("plsql_loop", times.medianOf(0) / 1000, "ms");
    printFigure("native_loop", times.medianOf(1) / 1000, "ms");
    printFigure("plsql_loop_vs_native_ratio", times.medianRatio({0}, {1}), "x");
}

const CaseRegistration registration{
    {"plsql",
     "10,000-iteration PL/SQL insert loop vs a loop of statements on SQLite's C interface "
     "(goal: ratio <= 2)",
     runPlsqlCase}};

}  // namespace
}  // namespace kavro::bench
