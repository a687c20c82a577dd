// The part of the server's support script that stored routines and PL/SQL blocks call: Oracle's
// RAISE_APPLICATION_ERROR, whose code travels as a SQLSTATE of ours (server_errors reads it back)
// so that the caller's text is never taken for an error of the engine, and the conversions a
// block's variables need beyond the script's own.
#include <string>

#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "pg_support.h"

namespace kavro::engine::dialect {

namespace {

// ORA-21000's text as a format() pattern of the out-of-range code.
std::string badNumberPattern() {
    std::string text = ora::error(ora::Code::ApplicationErrorNumber, {"%s"}).what();
    std::string out;
    for (char c : text) {
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return "'" + out + "'";
}

}  // namespace

std::string postgresRoutineSupportSql() {
    const std::string k = std::string("\"") + kPgSupportSchema + "\"";
    return R"SQL(
-- RAISE_APPLICATION_ERROR(code, text [, keep]): fails with "ORA-2xxxx: text". The code goes as
-- SQLSTATE K0xxx (its last three digits), the text as the message, as the caller wrote it.
CREATE OR REPLACE FUNCTION )SQL" +
           k + R"SQL(."RAISE_APPLICATION_ERROR"(code numeric, message text,
                                                        keep numeric DEFAULT NULL)
RETURNS numeric LANGUAGE plpgsql VOLATILE AS $f$
BEGIN
  IF code IS NULL OR code <> trunc(code) OR code < -20999 OR code > -20000 THEN
    RAISE EXCEPTION USING MESSAGE = format()SQL" +
           badNumberPattern() + R"SQL(, COALESCE(code::text, 'NULL'));
  END IF;
  RAISE EXCEPTION USING ERRCODE = 'K0' || lpad((-code - 20000)::text, 3, '0'),
                        MESSAGE = COALESCE(message, '');
END
$f$;

-- A date kept in a text variable: its text by the session's format.
CREATE OR REPLACE FUNCTION )SQL" +
           k + R"SQL(."STORE_TEXT"(d timestamp, len numeric, label text, padded numeric)
RETURNS text LANGUAGE sql STABLE AS $f$
  SELECT )SQL" +
           k + R"SQL(."STORE_TEXT"()SQL" + k + R"SQL(."DATE_TEXT"(d), len, label, padded)
$f$;
)SQL";
}

}  // namespace kavro::engine::dialect
