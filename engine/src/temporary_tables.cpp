#include "temporary_tables.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialect/translate/ddl.h"
#include "dialect/translate/printer.h"
#include "dialect/values/blank_padded.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "kavro/sql_text.h"
#include "temporary_rows.h"

namespace kavro::engine {

namespace {

// The temporary tables' rows of one connection, by schema and table name. SQLite connects a table
// anew whenever it re-reads its schema (after any connection changed a definition there, or a
// rename); the rows stay here until the table is dropped or the connection closes.
class Registry {
  public:
    static std::string key(const char* schema, const char* table) {
        return upperName(schema) + "." + upperName(table);
    }
    // The rows kept under `key` when they were made from the same definition, else new ones.
    std::shared_ptr<TemporaryRows> rows(const std::string& key, const char* table,
                                        const std::vector<std::string>& definitions,
                                        OnCommit onCommit, bool fresh) {
        auto& kept = rows_[key];
        if (fresh || !kept || !kept->madeFrom(definitions, onCommit)) {
            kept = std::make_shared<TemporaryRows>(table, definitions, onCommit);
        }
        return kept;
    }
    void forget(const std::string& key) { rows_.erase(key); }
    void move(const std::string& from, const std::string& to) {
        if (auto found = rows_.extract(from)) {
            found.key() = to;
            rows_.insert(std::move(found));
        }
    }

  private:
    std::map<std::string, std::shared_ptr<TemporaryRows>> rows_;
};

struct Table : sqlite3_vtab {
    Table(Registry& r, std::string k, std::shared_ptr<TemporaryRows> t)
        : sqlite3_vtab{}, registry(r), key(std::move(k)), rows(std::move(t)) {}
    Registry& registry;
    std::string key;
    std::string schema;
    std::shared_ptr<TemporaryRows> rows;
};

struct Scan : sqlite3_vtab_cursor {
    Scan() : sqlite3_vtab_cursor{} {}
    Statement statement;
    std::string plan;  // the WHERE clause `statement` was prepared with
    bool atEnd = true;
};

Table& table(sqlite3_vtab* vtab) {
    return *static_cast<Table*>(vtab);
}

Scan& scan(sqlite3_vtab_cursor* cursor) {
    return *static_cast<Scan*>(cursor);
}

int fail(sqlite3_vtab* vtab, int rc, const std::string& message) {
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.c_str());
    return rc;
}

// A result of the private rows' database, with its message handed to the connection.
int result(sqlite3_vtab* vtab, int rc) {
    return rc == SQLITE_OK ? rc : fail(vtab, rc, table(vtab).rows->message());
}

std::optional<OnCommit> onCommit(const char* clause) {
    if (strcasecmp(clause, dialect::kPreserveRows) == 0) {
        return OnCommit::PreserveRows;
    }
    if (strcasecmp(clause, dialect::kDeleteRows) == 0) {
        return OnCommit::DeleteRows;
    }
    return std::nullopt;
}

// argv: module, schema, table, ON COMMIT clause, definitions... A table made by this statement
// (`fresh`) starts empty; one connected again finds the connection's rows where they were.
int connectTable(sqlite3* db, void* registry, int argc, const char* const* argv, sqlite3_vtab** out,
                 char** error, bool fresh) {
    try {
        const auto mode = argc >= 4 ? onCommit(argv[3]) : std::nullopt;
        if (!mode) {
            throw ora::detailed(ora::Code::TemporaryTableFeature, "its ON COMMIT clause");
        }
        const std::vector<std::string> definitions(argv + 4, argv + argc);
        auto& kept = *static_cast<Registry*>(registry);
        const std::string key = Registry::key(argv[1], argv[2]);
        auto rows = kept.rows(key, argv[2], definitions, *mode, fresh);
        const int rc = sqlite3_declare_vtab(db, rows->declaration().c_str());
        if (rc != SQLITE_OK) {
            *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
            return rc;
        }
        // Reading and writing the connection's own rows is harmless wherever it is done.
        sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
        auto made = std::make_unique<Table>(kept, key, std::move(rows));
        made->schema = argv[1];
        *out = made.release();
        return SQLITE_OK;
    } catch (const std::exception& e) {
        *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

int create(sqlite3* db, void* registry, int argc, const char* const* argv, sqlite3_vtab** out,
           char** error) {
    return connectTable(db, registry, argc, argv, out, error, true);
}

int connect(sqlite3* db, void* registry, int argc, const char* const* argv, sqlite3_vtab** out,
            char** error) {
    return connectTable(db, registry, argc, argv, out, error, false);
}

int disconnect(sqlite3_vtab* vtab) {
    delete &table(vtab);
    return SQLITE_OK;
}

// DROP TABLE: the connection's rows go with the definition.
int destroy(sqlite3_vtab* vtab) {
    table(vtab).registry.forget(table(vtab).key);
    return disconnect(vtab);
}

const char* operatorText(unsigned char op) {
    switch (op) {
        case SQLITE_INDEX_CONSTRAINT_EQ:
            return "=";
        case SQLITE_INDEX_CONSTRAINT_GT:
            return ">";
        case SQLITE_INDEX_CONSTRAINT_GE:
            return ">=";
        case SQLITE_INDEX_CONSTRAINT_LT:
            return "<";
        case SQLITE_INDEX_CONSTRAINT_LE:
            return "<=";
        case SQLITE_INDEX_CONSTRAINT_IS:
            return "IS";
        default:
            return nullptr;  // LIKE and the rest stay with the statement
    }
}

// The collations the rows' database knows: SQLite's own and the blank-padded one of CHAR columns.
bool knownCollation(const char* name) {
    for (const char* known : {"BINARY", "NOCASE", "RTRIM", dialect::kBlankPaddedCollation}) {
        if (strcasecmp(name, known) == 0) {
            return true;
        }
    }
    return false;
}

// Comparisons the rows' table can take over become its WHERE clause, so that a key lookup (a join
// on the primary key, the hand-over's name) uses the table's index. Each keeps the collation the
// statement compares with (a CHAR column's blank-padded one, or BINARY where a CHAR column meets
// a VARCHAR2 value), so the rows' database finds the rows the statement would; SQLite still
// checks each row.
int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const TemporaryRows& rows = *table(vtab).rows;
    std::string where;
    std::vector<int> equal;
    double cost = 1e6;
    int argument = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        const char* op = operatorText(constraint.op);
        const char* collation = sqlite3_vtab_collation(info, i);
        if (!constraint.usable || !op || (collation && !knownCollation(collation))) {
            continue;
        }
        const std::string column =
            constraint.iColumn < 0
                ? std::string("rowid")
                : dialect::quoteName(
                      rows.columns()[static_cast<std::size_t>(constraint.iColumn)].name);
        where += (where.empty() ? "" : " AND ") + column + " " + op + " ?" +
                 std::to_string(++argument) +
                 (collation ? std::string(" COLLATE ") + collation : std::string());
        info->aConstraintUsage[i].argvIndex = argument;
        if (constraint.op == SQLITE_INDEX_CONSTRAINT_EQ ||
            constraint.op == SQLITE_INDEX_CONSTRAINT_IS) {
            equal.push_back(constraint.iColumn);
            cost /= 100;
        } else {
            cost /= 4;
        }
    }
    if (rows.coversUniqueKey(equal) || std::find(equal.begin(), equal.end(), -1) != equal.end()) {
        cost = 1;
        info->estimatedRows = 1;
    } else {
        info->estimatedRows = static_cast<sqlite3_int64>(cost) + 1;
    }
    info->estimatedCost = cost + 1;
    info->idxStr = sqlite3_mprintf("%s", where.c_str());
    info->needToFreeIdxStr = 1;
    return info->idxStr ? SQLITE_OK : SQLITE_NOMEM;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = new Scan();
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
    delete &scan(cursor);
    return SQLITE_OK;
}

int step(sqlite3_vtab_cursor* cursor) {
    Scan& s = scan(cursor);
    const int rc = sqlite3_step(s.statement.get());
    s.atEnd = rc != SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        return SQLITE_OK;
    }
    return fail(cursor->pVtab, rc, sqlite3_errmsg(s.statement.db()));
}

int filter(sqlite3_vtab_cursor* cursor, int, const char* plan, int argc, sqlite3_value** argv) {
    Scan& s = scan(cursor);
    try {
        const std::string where = plan ? plan : "";
        if (!s.statement || s.plan != where) {
            s.statement = table(cursor->pVtab).rows->select(where);
            s.plan = where;
        } else {
            sqlite3_reset(s.statement.get());
        }
        for (int i = 0; i < argc; ++i) {
            sqlite3_bind_value(s.statement.get(), i + 1, argv[i]);
        }
    } catch (const std::exception& e) {
        s.atEnd = true;
        return fail(cursor->pVtab, SQLITE_ERROR, e.what());
    }
    return step(cursor);
}

int eof(sqlite3_vtab_cursor* cursor) {
    return scan(cursor).atEnd ? 1 : 0;
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int index) {
    sqlite3_result_value(context, sqlite3_column_value(scan(cursor).statement.get(), index + 1));
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* out) {
    *out = sqlite3_column_int64(scan(cursor).statement.get(), 0);
    return SQLITE_OK;
}

// argv[0] the old row id (Null for an insert), argv[1] the new one, then the columns; a delete
// passes argv[0] alone.
int update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* newRowid) {
    TemporaryRows& rows = *table(vtab).rows;
    if (argc == 1) {
        return result(vtab, rows.remove(argv[0]));
    }
    if (argc != static_cast<int>(rows.columns().size()) + 2) {
        return fail(vtab, SQLITE_ERROR, "wrong number of values for a temporary table");
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        return result(vtab, rows.insert(argv[1], argv + 2, *newRowid));
    }
    return result(vtab, rows.update(argv[0], argv[1], argv + 2));
}

int begin(sqlite3_vtab* vtab) {
    return result(vtab, table(vtab).rows->begin());
}

int sync(sqlite3_vtab*) {
    return SQLITE_OK;  // nothing to make durable
}

int commit(sqlite3_vtab* vtab) {
    return result(vtab, table(vtab).rows->commit());
}

int rollback(sqlite3_vtab* vtab) {
    return result(vtab, table(vtab).rows->rollback());
}

int rename(sqlite3_vtab* vtab, const char* name) {
    Table& t = table(vtab);
    const int rc = t.rows->rename(name);
    if (rc == SQLITE_OK) {
        const std::string key = Registry::key(t.schema.c_str(), name);
        t.registry.move(t.key, key);
        t.key = key;
    }
    return result(vtab, rc);
}

int savepoint(sqlite3_vtab* vtab, int level) {
    return result(vtab, table(vtab).rows->savepoint(level));
}

int release(sqlite3_vtab* vtab, int level) {
    return result(vtab, table(vtab).rows->release(level));
}

int rollbackTo(sqlite3_vtab* vtab, int level) {
    return result(vtab, table(vtab).rows->rollbackTo(level));
}

const sqlite3_module kModule = {
    /* iVersion */ 2,
    /* xCreate */ create,
    /* xConnect */ connect,
    /* xBestIndex */ bestIndex,
    /* xDisconnect */ disconnect,
    /* xDestroy */ destroy,
    /* xOpen */ open,
    /* xClose */ close,
    /* xFilter */ filter,
    /* xNext */ step,
    /* xEof */ eof,
    /* xColumn */ column,
    /* xRowid */ rowid,
    /* xUpdate */ update,
    /* xBegin */ begin,
    /* xSync */ sync,
    /* xCommit */ commit,
    /* xRollback */ rollback,
    /* xFindFunction */ nullptr,
    /* xRename */ rename,
    /* xSavepoint */ savepoint,
    /* xRelease */ release,
    /* xRollbackTo */ rollbackTo,
    /* xShadowName */ nullptr,
};

}  // namespace

void registerTemporaryTables(sqlite3* db) {
    // SQLite frees the registry with the connection (or at once, when the call fails).
    const int rc =
        sqlite3_create_module_v2(db, dialect::kTemporaryTableModule, &kModule, new Registry(),
                                 [](void* registry) { delete static_cast<Registry*>(registry); });
    if (rc != SQLITE_OK) {
        throw ora::internal({"temporary table module", sqlite3_errstr(rc)});
    }
}

}  // namespace kavro::engine
