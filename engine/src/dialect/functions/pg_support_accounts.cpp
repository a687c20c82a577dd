/*
 * Supplies the account part of the support script: a table of salted password hashes,
 * definer-rights functions that set and check those passwords, and functions that lock accounts
 * the kavro_logon module refuses and clear their failed logons. The C functions are declared only
 * when shared_preload_libraries lists the module, and the functions that call them check for them
 * with to_regprocedure. The SQL writes the schema name out in full, and the static_assert fails
 * the build if kPgSupportSchema stops matching it. The only key is $LOCKED_MARK$, filled by
 * postgresAccountSupportSql.
 */
#include "pg_support_accounts.h"

#include <string_view>

#include "dialect/values/pg_builtins.h"

namespace kavro::engine::dialect {

namespace {

// The script and the calls of the header name the support schema as written here.
static_assert(std::string_view(kPgSupportSchema) == "KAVRO_ORA");

// pgcrypto's crypt() hashes with a salt of its own and compares in the same call; its functions
// are named with their schema, as the functions' search path holds none but the catalogue's.
// The hash is taken where the password is checked, so the clear password is never kept and never
// leaves the function. Who calls is session_user: inside a definer-rights function current_user is
// the owner's.
constexpr std::string_view kScript = R"SQL(
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;

CREATE TABLE IF NOT EXISTS "KAVRO_ORA"."ROLE_PASSWORDS" (
  role_name name PRIMARY KEY,
  hash text NOT NULL
);
REVOKE ALL ON "KAVRO_ORA"."ROLE_PASSWORDS" FROM PUBLIC;

-- Refuses `action` (42501) to a caller that may not create roles and is no superuser.
CREATE OR REPLACE FUNCTION "KAVRO_ORA"."REQUIRE_ROLE_MAKER"(action text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = session_user
                 AND (rolsuper OR rolcreaterole)) THEN
    RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'permission denied to ' || action;
  END IF;
END
$f$;

CREATE OR REPLACE FUNCTION "KAVRO_ORA"."SET_ROLE_PASSWORD"(p_role text, p_password text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM "KAVRO_ORA"."REQUIRE_ROLE_MAKER"('set a role password');
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_role AND NOT rolsuper) THEN
    RAISE EXCEPTION USING ERRCODE = '42704', MESSAGE = 'no such role';
  END IF;
  INSERT INTO "KAVRO_ORA"."ROLE_PASSWORDS" (role_name, hash)
  VALUES (p_role, public.crypt(p_password, public.gen_salt('bf', 8)))
  ON CONFLICT (role_name) DO UPDATE SET hash = EXCLUDED.hash;
END
$f$;

CREATE OR REPLACE FUNCTION "KAVRO_ORA"."ROLE_PASSWORD_MATCHES"(p_role text, p_password text)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  stored text;
BEGIN
  IF to_regrole(quote_ident(p_role)) IS NULL
     OR NOT pg_has_role(session_user, to_regrole(quote_ident(p_role)), 'MEMBER') THEN
    RETURN false;
  END IF;
  SELECT hash INTO stored FROM "KAVRO_ORA"."ROLE_PASSWORDS" WHERE role_name = p_role;
  RETURN stored IS NOT NULL AND public.crypt(p_password, stored) = stored;
END
$f$;

REVOKE ALL ON FUNCTION "KAVRO_ORA"."SET_ROLE_PASSWORD"(text, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION "KAVRO_ORA"."ROLE_PASSWORD_MATCHES"(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "KAVRO_ORA"."SET_ROLE_PASSWORD"(text, text) TO PUBLIC;
GRANT EXECUTE ON FUNCTION "KAVRO_ORA"."ROLE_PASSWORD_MATCHES"(text, text) TO PUBLIC;

-- The module's functions, declared from where the server loaded it (a name in its library folder
-- or a path), when it did.
DO $d$
DECLARE
  library text;
BEGIN
  SELECT btrim(entry) INTO library
    FROM unnest(string_to_array(current_setting('shared_preload_libraries'), ',')) AS entry
   WHERE btrim(entry) ~ '(^|/)kavro_logon(\.so)?$'
   LIMIT 1;
  IF library IS NULL THEN
    RETURN;
  END IF;
  EXECUTE format('CREATE OR REPLACE FUNCTION "KAVRO_ORA".kavro_logon_locked() RETURNS text[] '
                 'LANGUAGE C STRICT AS %L, %L', library, 'kavro_logon_locked');
  EXECUTE format('CREATE OR REPLACE FUNCTION "KAVRO_ORA".kavro_logon_forget(text) RETURNS void '
                 'LANGUAGE C STRICT AS %L, %L', library, 'kavro_logon_forget');
  REVOKE ALL ON FUNCTION "KAVRO_ORA".kavro_logon_locked() FROM PUBLIC;
  REVOKE ALL ON FUNCTION "KAVRO_ORA".kavro_logon_forget(text) FROM PUBLIC;
END
$d$;

-- One session at a time makes the refused accounts locked ones of the catalogue; a role that is
-- gone, a superuser or already locked is left. A failure here never stops a logon.
CREATE OR REPLACE FUNCTION "KAVRO_ORA"."LOCK_FAILED_ACCOUNTS"() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  refused text[];
  r text;
BEGIN
  IF to_regprocedure('"KAVRO_ORA".kavro_logon_locked()') IS NULL THEN
    RETURN;
  END IF;
  EXECUTE 'SELECT "KAVRO_ORA".kavro_logon_locked()' INTO refused;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ANY (refused) AND rolcanlogin
                 AND NOT rolsuper) THEN
    RETURN;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('kavro_logon'));
  FOR r IN SELECT rolname FROM pg_roles WHERE rolname = ANY (refused) AND rolcanlogin
             AND NOT rolsuper LOOP
    BEGIN
      EXECUTE format('ALTER ROLE %I NOLOGIN', r);
      EXECUTE format('COMMENT ON ROLE %I IS %L', r, $LOCKED_MARK$);
    EXCEPTION WHEN others THEN
      NULL;
    END;
  END LOOP;
END
$f$;
REVOKE ALL ON FUNCTION "KAVRO_ORA"."LOCK_FAILED_ACCOUNTS"() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "KAVRO_ORA"."LOCK_FAILED_ACCOUNTS"() TO PUBLIC;

-- ACCOUNT UNLOCK clears the server's count of the account's failed logons; only an account that
-- may create roles (or a superuser) may.
CREATE OR REPLACE FUNCTION "KAVRO_ORA"."FORGET_FAILED_LOGONS"(p_role text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  PERFORM "KAVRO_ORA"."REQUIRE_ROLE_MAKER"('unlock an account');
  IF to_regprocedure('"KAVRO_ORA".kavro_logon_forget(text)') IS NOT NULL THEN
    EXECUTE 'SELECT "KAVRO_ORA".kavro_logon_forget($1)' USING p_role;
  END IF;
END
$f$;
REVOKE ALL ON FUNCTION "KAVRO_ORA"."FORGET_FAILED_LOGONS"(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "KAVRO_ORA"."FORGET_FAILED_LOGONS"(text) TO PUBLIC;
)SQL";

}  // namespace

// Returns kScript with its one key filled. The SQL is otherwise used exactly as written.
std::string postgresAccountSupportSql() {
    std::string script(kScript);
    const std::string key = "$LOCKED_MARK$";
    // The mark becomes an SQL literal by adding single quotes around it. Its text holds no quote,
    // so nothing needs doubling. In LOCK_FAILED_ACCOUNTS it is the %L argument of format(), which
    // quotes it again for COMMENT ON ROLE.
    const std::string mark = std::string("'") + kLockedUserMark + "'";
    // Only the first occurrence is replaced; the script holds the key once, inside
    // LOCK_FAILED_ACCOUNTS. The key looks like a dollar-quote tag, but it is replaced before the
    // server ever reads the script.
    script.replace(script.find(key), key.size(), mark);
    return script;
}

}  // namespace kavro::engine::dialect
