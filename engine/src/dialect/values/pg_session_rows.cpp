#include "pg_session_rows.h"

#include "pg_builtins.h"

namespace kavro::engine::dialect {

namespace {

// A dollar quote that `body` does not hold.
std::string dollarTag(const std::string& body) {
    std::string tag = "$kavro$";
    for (int n = 1; body.find(tag) != std::string::npos; ++n) {
        tag = "$kavro" + std::to_string(n) + "$";
    }
    return tag;
}

std::string schemaOf(const std::vector<std::string>& name) {
    return name.size() == 2 ? pgQuoteLiteral(name.front()) : std::string("current_schema()");
}

}  // namespace

std::string pgQuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

std::string pgQuoteLiteral(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
}

std::string pgCreateTemporaryTable(const std::vector<std::string>& name,
                                   const std::string& definitions, bool deleteRows) {
    const std::string session = pgQuoteLiteral(kPgSessionColumn);
    const std::string support = pgQuoteName(kPgSupportSchema);
    std::string body =
        "DECLARE\n"
        "  s text := " +
        schemaOf(name) +
        ";\n"
        "  rows_table text := format('%I.%I', " +
        pgQuoteLiteral(kPgSupportSchema) + ", s || '.' || " + pgQuoteLiteral(name.back()) +
        ");\n"
        "  columns text;\n"
        "BEGIN\n"
        "  IF s IS NULL THEN\n"
        "    RAISE EXCEPTION USING ERRCODE = '3F000', MESSAGE = 'no schema to create the table "
        "in';\n"
        "  END IF;\n"
        // The session that writes a row is the one it belongs to.
        "  EXECUTE format('CREATE TABLE %s (%I text NOT NULL DEFAULT " +
        support + ".\"SESSION_ID\"(), ', rows_table, " + session + ") || " +
        pgQuoteLiteral(definitions) +
        " || ')';\n"
        "  EXECUTE format('REVOKE ALL ON %s FROM PUBLIC', rows_table);\n"
        // A table without a key still finds the session's rows by an index.
        "  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_index i WHERE i.indrelid = "
        "rows_table::regclass AND i.indisunique) THEN\n"
        "    EXECUTE format('CREATE INDEX ON %s (%I)', rows_table, " +
        session +
        ");\n"
        "  END IF;\n"
        "  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO columns\n"
        "    FROM pg_catalog.pg_attribute a\n"
        "   WHERE a.attrelid = rows_table::regclass AND a.attnum > 0 AND NOT a.attisdropped\n"
        "     AND a.attname <> " +
        session +
        ";\n"
        // The session is read once per statement (an InitPlan), not per row.
        "  EXECUTE format('CREATE VIEW %I.%I WITH (security_barrier) AS SELECT %s FROM %s "
        "WHERE %I = (SELECT " +
        support + ".\"SESSION_ID\"()) WITH CASCADED CHECK OPTION', s, " +
        pgQuoteLiteral(name.back()) + ", columns, rows_table, " + session + ");\n";
    if (deleteRows) {
        body +=
            "  EXECUTE format('CREATE CONSTRAINT TRIGGER kavro_on_commit AFTER INSERT ON %s "
            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION " +
            support + ".\"DELETE_SESSION_ROWS\"()', rows_table);\n";
    }
    body += "END\n";
    const std::string tag = dollarTag(body);
    return "DO " + tag + "\n" + body + tag;
}

std::string pgDropTable(const std::vector<std::string>& name) {
    std::string quoted;
    for (const std::string& part : name) {
        quoted += (quoted.empty() ? "" : ".") + pgQuoteName(part);
    }
    return "SELECT " + pgQuoteName(kPgSupportSchema) + ".\"DROP_TABLE\"(" + pgQuoteLiteral(quoted) +
           ")";
}

}  // namespace kavro::engine::dialect
