// Case "hierarchy": what a tree of rows costs through the Oracle dialect. A 10,000-node tree
// (ten children a node, five levels) is walked with START WITH / CONNECT BY, ORDER SIBLINGS BY
// and SYS_CONNECT_BY_PATH through the engine, against the same walk written as SQLite's
// recursive WITH and run straight on sqlite3 over the same file.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_case.h"
#include "bench_folder.h"
#include "demo/demo_database.h"
#include "kavro/engine.h"
#include "native_folder.h"
#include "timing.h"

namespace kavro::bench {
namespace {
namespace fs = std::filesystem;

constexpr int kNodes = 10000;
constexpr int kRuns = 15;

constexpr const char* kDialectSql =
    "select id, level, sys_connect_by_path(name, '/') from kavro.bench_tree "
    "start with parent is null connect by prior id = parent order siblings by name";

// The same walk for SQLite: depth first by a queue ordered on the level, siblings by name.
constexpr const char* kNativeSql = R"(
with recursive tree(id, lvl, path, name) as (
  select id, 1, '/' || name, name from kavro.bench_tree where parent is null
  union all
  select c.id, t.lvl + 1, t.path || '/' || c.name, c.name
    from tree t join kavro.bench_tree c on c.parent = t.id
   order by 2 desc, 4
)
select id, lvl, path from tree
)";

// The database's kavro schema opened straight with sqlite3, read-only.
class NativeTree {
  public:
    explicit NativeTree(const fs::path& dir) : files_(dir / "main.db", SQLITE_OPEN_READONLY) {
        files_.attach(dir, {"kavro"});
    }
    NativeTree(const NativeTree&) = delete;
    NativeTree& operator=(const NativeTree&) = delete;

    // Walks the tree, reading every value; returns the rows.
    long walk() const {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, kNativeSql, -1, &raw, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("native tree query: ") + sqlite3_errmsg(db_));
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
        long rows = 0;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            sink_ +=
                static_cast<double>(sqlite3_column_int64(raw, 0) + sqlite3_column_int64(raw, 1));
            sink_ += sqlite3_column_bytes(raw, 2);
            ++rows;
        }
        return rows;
    }

  private:
    NativeFolder files_;
    sqlite3* const db_ = files_.get();
    mutable double sink_ = 0;
};

long walkThroughEngine(engine::Connection& connection) {
    engine::Cursor cursor(connection, kDialectSql);
    cursor.execute();
    long rows = 0;
    while (cursor.fetch()) {
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::Value value = cursor.value(i);
            (void)value;
        }
        ++rows;
    }
    return rows;
}

void runHierarchyCase() {
    TemporaryFolder folder;
    const fs::path dir = folder.path() / "db";
    const demo::DemoAccounts accounts{"BENCH_ADMIN_" + randomText(6), randomText(24),
                                      "BENCH_" + randomText(8), randomText(24), randomText(29)};
    demo::DemoOptions options;
    options.withData = false;
    demo::createDemoDatabase(dir, accounts, options);

    engine::ScopedConnection admin(dir, accounts.administrator, accounts.administratorPassword);
    admin.get().execute(
        "create table kavro.bench_tree (id number(10), parent number(10), name varchar2(20))");
    admin.get().execute("create index kavro.bench_tree_parent on kavro.bench_tree (parent)");
    // Node n > 1 hangs under node (n - 2) / 10 + 1: ten children a node.
    admin.get().execute(
        "insert into kavro.bench_tree select level, case when level > 1 then "
        "trunc((level - 2) / 10) + 1 end, 'node ' || to_char(level, 'FM00000') from dual "
        "connect by level <= :nodes",
        {{"nodes", engine::Value(static_cast<std::int64_t>(kNodes))}});

    const NativeTree native(dir);
    const long engineRows = walkThroughEngine(admin.get());
    const long nativeRows = native.walk();
    if (engineRows != kNodes || nativeRows != engineRows) {
        throw std::runtime_error("the tree gave " + std::to_string(engineRows) +
                                 " rows through the engine and " + std::to_string(nativeRows) +
                                 " natively; expected " + std::to_string(kNodes));
    }
    printFigure("tree_rows", static_cast<double>(engineRows), "rows", 0);
    const InterleavedTimes times = interleavedRuns(
        kRuns,
        {timedSide([&] { walkThroughEngine(admin.get()); }), timedSide([&] { native.walk(); })});
    printFigure("connect_by_dialect", times.medianOf(0) / 1000, "ms");
    printFigure("connect_by_native", times.medianOf(1) / 1000, "ms");
    printFigure("connect_by_vs_native_ratio", times.medianRatio({0}, {1}), "x");
}

const CaseRegistration registration{
    {"hierarchy",
     "a 10,000-node CONNECT BY tree through the Oracle dialect vs SQLite's recursive WITH "
     "(goal: ratio <= 2)",
     runHierarchyCase}};

}  // namespace
}  // namespace kavro::bench
