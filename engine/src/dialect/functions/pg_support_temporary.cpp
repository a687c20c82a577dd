/*
 * Builds the PostgreSQL support script for session-private rows from a raw SQL template whose
 * placeholder keys ($STATE_ROWS$, "K", "S" and the rest) postgresTemporarySupportSql fills with
 * quoted names, quoted literals and generated SQL before returning the text. Sessions are told
 * apart by a text name made of backend pid and start time. The state rows are keyed by that name,
 * a logon routine deletes rows whose names are no longer live, and a trigger on the state rows
 * turns NLS rows into session settings through set_config. CREATE OR REPLACE and the to_regclass
 * test around the state table let the same text run again.
 */
#include "pg_support_temporary.h"

#include <string_view>

#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "dialect/values/pg_session_rows.h"
#include "dialect/values/session_settings.h"

namespace kavro::engine::dialect {

namespace {

// Territories whose number characters a session may take from NLS_TERRITORY.
constexpr std::string_view kTerritories[] = {"AMERICA", "BRAZIL", "SPAIN"};

// "K" is the support schema, "S" the session column.
constexpr std::string_view kScript = R"SQL(
-- The name of this session: its backend's pid and start time. A user can set neither, and a later
-- backend that gets the same pid starts at another time. Read with the definer's rights, which see
-- every backend's start whatever role the session has taken.
CREATE OR REPLACE FUNCTION "K"."SESSION_NAME"(pid int, started timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT pid || '.' || (extract(epoch FROM started) * 1000000)::bigint
$f$;

CREATE OR REPLACE FUNCTION "K"."SESSION_ID"() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  started timestamptz;
BEGIN
  SELECT a.backend_start INTO started FROM pg_stat_get_activity(pg_backend_pid()) a;
  IF started IS NULL THEN
    RAISE EXCEPTION USING MESSAGE = $NO_START$;
  END IF;
  RETURN "K"."SESSION_NAME"(pg_backend_pid(), started);
END
$f$;

-- The sessions running now, read afresh (not from this transaction's earlier look).
CREATE OR REPLACE FUNCTION "K"."LIVE_SESSIONS"() RETURNS text[]
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM pg_stat_clear_snapshot();
  RETURN ARRAY(SELECT "K"."SESSION_NAME"(a.pid, a.backend_start)
                 FROM pg_stat_get_activity(NULL) a WHERE a.backend_start IS NOT NULL);
END
$f$;
REVOKE EXECUTE ON FUNCTION "K"."LIVE_SESSIONS"() FROM PUBLIC;

-- At each logon: the rows of sessions that ended go from every table of session rows. The list of
-- sessions is read inside each DELETE, after its snapshot, so a session that began since is
-- among them and keeps its rows.
CREATE OR REPLACE FUNCTION "K"."FORGET_ENDED_SESSIONS"() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  t regclass;
BEGIN
  FOR t IN SELECT c.oid::regclass FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
            WHERE c.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = $SCHEMA_NAME$)
              AND c.relkind = 'r'
              AND a.attname = "S" AND NOT a.attisdropped LOOP
    EXECUTE format('DELETE FROM %s WHERE %I <> ALL ((SELECT "K"."LIVE_SESSIONS"())::text[])', t, "S");
  END LOOP;
END
$f$;

-- ON COMMIT DELETE ROWS: a deferred trigger on each row a transaction wrote removes the session's
-- rows when it commits (a rollback takes them anyway).
CREATE OR REPLACE FUNCTION "K"."DELETE_SESSION_ROWS"() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  EXECUTE format('DELETE FROM %s WHERE %I = $1', TG_RELID::regclass, "S")
    USING NEW.kavro_session_id;
  RETURN NULL;
END
$f$;

-- DROP TABLE: a global temporary table is a view over its rows' table, and both go. With the
-- caller's rights and search path, as the server's own DROP TABLE.
CREATE OR REPLACE FUNCTION "K"."DROP_TABLE"(name text) RETURNS void
LANGUAGE plpgsql AS $f$
DECLARE
  t regclass := name::regclass;
  kind "char";
  rows_table regclass;
BEGIN
  SELECT c.relkind, to_regclass(format('%I.%I', $SCHEMA_NAME$, n.nspname || '.' || c.relname))
    INTO kind, rows_table
    FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE c.oid = t;
  IF kind = 'v' AND rows_table IS NOT NULL AND EXISTS (
       SELECT 1 FROM pg_catalog.pg_attribute a WHERE a.attrelid = rows_table AND a.attname = "S") THEN
    EXECUTE format('DROP VIEW %s', t);
    EXECUTE format('DROP TABLE %s', rows_table);
  ELSE
    EXECUTE format('DROP TABLE %s', t);
  END IF;
END
$f$;

-- The session state, made once.
DO $d$
BEGIN
  IF to_regclass($STATE_VIEW$) IS NULL THEN
    EXECUTE $STATE_DEFINITION$;
  END IF;
END
$d$;
REVOKE ALL ON $STATE_VIEW_NAME$ FROM PUBLIC;
GRANT SELECT ON $STATE_VIEW_NAME$ TO PUBLIC;

-- A row of an NLS setting sets the session's formats, as the embedded engine's session state
-- does: the date format is its row's, the number characters their row's (when Oracle would take
-- them) or the territory's; without a row the setting is the default.
CREATE OR REPLACE FUNCTION "K"."APPLY_SESSION_SETTINGS"() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  settings constant text[] := ARRAY['NLS_DATE_FORMAT', 'NLS_NUMERIC_CHARACTERS', 'NLS_TERRITORY'];
  date_format text;
  characters text;
  territory text;
BEGIN
  IF NOT COALESCE(OLD."NAME" = ANY (settings), false)
     AND NOT COALESCE(NEW."NAME" = ANY (settings), false) THEN
    RETURN NULL;
  END IF;
  SELECT max(s."VALUE") FILTER (WHERE s."NAME" = 'NLS_DATE_FORMAT'),
         max(s."VALUE") FILTER (WHERE s."NAME" = 'NLS_NUMERIC_CHARACTERS'
                                  AND s."VALUE" ~ '^[ -~]{2}$' AND s."VALUE" !~ '[0-9+<>-]'
                                  AND left(s."VALUE", 1) <> right(s."VALUE", 1)),
         upper(max(s."VALUE") FILTER (WHERE s."NAME" = 'NLS_TERRITORY'))
    INTO date_format, characters, territory
    FROM $STATE_ROWS$ s
   WHERE s.kavro_session_id = "K"."SESSION_ID"();
  PERFORM set_config($DATE_SETTING$, COALESCE(date_format, ''), false),
          set_config($NUMERIC_SETTING$,
                     COALESCE(characters, CASE territory $TERRITORIES$ END, ''), false);
  RETURN NULL;
END
$f$;

CREATE OR REPLACE TRIGGER kavro_session_settings
  AFTER INSERT OR UPDATE OR DELETE ON $STATE_ROWS$
  FOR EACH ROW EXECUTE FUNCTION "K"."APPLY_SESSION_SETTINGS"();
)SQL";

// Replaces every occurrence of `key` in `script` with `value`, resuming each search just after the
// inserted text so a value is never rescanned: filling "$X$" with "a$X$" at offset 5 replaces once
// and searches on from 9, which keeps a value holding its own key from looping.
void fill(std::string& script, std::string_view key, const std::string& value) {
    for (std::size_t at = script.find(key); at != std::string::npos;
         at = script.find(key, at + value.size())) {
        script.replace(at, key.size(), value);
    }
}

}  // namespace

// The fills below are plain text substitution, so each value is already shaped for where its key
// stands: an identifier via pgQuoteName, a string via pgQuoteLiteral, or raw SQL for the CASE
// branches.
std::string postgresTemporarySupportSql() {
    const std::string schema = kPgSupportSchema;
    // The session state, NAME -> VALUE rows of the session: a global temporary table of the
    // support schema, written by the definer routines (the session company, the NLS settings) and
    // read by anyone for their own session.
    const std::string stateColumns =
        "\"NAME\" varchar(128) NOT NULL, \"VALUE\" varchar(4000), "
        "PRIMARY KEY (" +
        std::string(kPgSessionColumn) + ", \"NAME\")";
    // The state view as a schema-qualified identifier, e.g. "K"."T" for support schema K and table
    // T; DROP_TABLE recognises it as a view.
    const std::string stateView = pgQuoteName(schema) + "." + pgQuoteName(kSessionStateTable);
    // The rows behind the view live in the support schema under the name schema.table, the same
    // name DROP_TABLE derives with format('%I.%I', schema, nspname || '.' || relname): for view
    // K.T the rows table is "K"."K.T".
    const std::string stateRows =
        pgQuoteName(schema) + "." + pgQuoteName(schema + "." + kSessionStateTable);

    // The WHEN branches of CASE territory, one per listed territory, each giving a two-character
    // literal of decimal then group character. A territory outside the list makes the CASE Null,
    // and APPLY_SESSION_SETTINGS then falls back to ''.
    std::string territories;
    for (std::string_view name : kTerritories) {
        // Each name in kTerritories has to be one territoryNamed knows, since its result is used
        // directly.
        const auto territory = territoryNamed(name);
        territories +=
            "WHEN " + pgQuoteLiteral(std::string(name)) + " THEN " +
            pgQuoteLiteral(std::string{territory->numeric.decimal, territory->numeric.group}) + " ";
    }

    std::string script(kScript);
    // Passed as a string literal because the DO block runs it with EXECUTE, and only when
    // to_regclass finds no state view, so existing session state survives a rerun.
    fill(script, "$STATE_DEFINITION$",
         pgQuoteLiteral(pgCreateTemporaryTable({schema, kSessionStateTable}, stateColumns, false)));
    // Quoted as identifiers and then as a literal, since to_regclass takes the qualified name as
    // text.
    fill(script, "$STATE_VIEW$", pgQuoteLiteral(stateView));
    // Bare identifiers for REVOKE and GRANT, which take a relation name rather than text.
    fill(script, "$STATE_VIEW_NAME$", stateView);
    fill(script, "$STATE_ROWS$", stateRows);
    fill(script, "$TERRITORIES$", territories);
    // With false, set_config keeps both settings for the rest of the session, not only the
    // transaction that wrote the NLS row.
    fill(script, "$DATE_SETTING$", pgQuoteLiteral(pgSettingName("NLS_DATE_FORMAT")));
    fill(script, "$NUMERIC_SETTING$", pgQuoteLiteral(pgSettingName("NLS_NUMERIC_CHARACTERS")));
    // Only the message text of the internal error is used; it becomes the RAISE message when the
    // backend's start time reads as Null.
    fill(script, "$NO_START$",
         pgQuoteLiteral(
             ora::internal({"session name", "the server shows no start of this backend"}).what()));
    // Text, compared with pg_namespace.nspname and handed to format's %I.
    fill(script, "$SCHEMA_NAME$", pgQuoteLiteral(schema));
    // The session column goes in as a literal, not an identifier: the script compares "S" with
    // pg_attribute.attname and passes it to format's %I, which quotes it itself. Run after the
    // other keys, this fill and the "K" fill also rewrite any such quoted letter inside values
    // filled in above.
    fill(script, "\"S\"", pgQuoteLiteral(kPgSessionColumn));
    // The support schema as a quoted identifier, prefixing every function the script creates or
    // calls.
    fill(script, "\"K\"", pgQuoteName(schema));
    return script;
}

}  // namespace kavro::engine::dialect
