/*
 * Produces the PostgreSQL support script that the translated statements call on the server. The
 * main SQL text names its schema "K" and holds $NAME$ keys. postgresSupportSql fills each key
 * through fill(). Message keys are filled with message(), which turns an Oracle error code and its
 * standard text into a format() call that RAISE evaluates inside the function. Once the keys are
 * filled, every "K" is swapped for the support schema's quoted name. The temporary, account and
 * routine parts are then appended.
 */
#include "pg_support.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "dialect/values/session_settings.h"
#include "pg_support_accounts.h"
#include "pg_support_temporary.h"

namespace kavro::engine::dialect {

namespace {

// An SQL literal and a quoted name of the script.
std::string quoteLiteral(std::string_view text) {
    // The opening quote is written first and the closing one is added on return, so an empty text
    // gives '' (two quotes).
    std::string out = "'";
    for (char c : text) {
        // Each single quote is doubled, so it's becomes 'it''s'. Every other character is copied
        // as it is.
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
}

// Makes an identifier in double quotes, written the same way as quoteLiteral.
std::string quoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // A double quote inside the name is doubled, so a"b becomes "a""b".
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// Oracle's message of `code` as an SQL expression for PL/pgSQL's RAISE: its placeholders %1, %2,
// ... filled from the SQL expressions `arguments` with format().
std::string message(ora::Code code, std::initializer_list<std::string_view> arguments = {}) {
    char prefix[16];
    // %05d pads the code to five digits, so 1722 gives "ORA-01722: ". That is eleven characters
    // plus the NUL, well inside the 16-byte buffer.
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", static_cast<int>(code));
    const std::string text = prefix + std::string(ora::standardText(code));
    std::string pattern;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // text[i + 1] is read only after checking that it exists. A '%' at the very end falls to
        // the else branch.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // %1 becomes %1$s, the positional form of format(), so each placeholder picks its
            // argument by number. Only one digit is read, so %1 to %9 are recognised.
            pattern += "%" + std::string(1, text[i + 1]) + "$s";
            ++i;
        } else {
            // Any other '%' is doubled so that format() prints it literally instead of reading it
            // as a directive.
            pattern += text[i] == '%' ? "%%" : std::string(1, text[i]);
        }
    }
    // The result is an SQL expression, not a text. For example, message(ValueTooLarge, {"label",
    // "char_length(t)", "len"}) gives format('ORA-…', label, char_length(t), len), which is
    // evaluated with the function's own variables when RAISE runs.
    std::string out = "format(" + quoteLiteral(pattern);
    for (std::string_view a : arguments) {
        // Arguments are pasted in unquoted, because they are SQL expressions such as "' ' ||
        // label" and not values.
        out += ", " + std::string(a);
    }
    return out + ")";
}

// $NAME$ in `script` replaced by `value`.
void fill(std::string& script, std::string_view name, const std::string& value) {
    const std::string key = "$" + std::string(name) + "$";
    // The search resumes just past the inserted value. Text that was just written is never scanned
    // again, so a value that contains the key, or an empty value, cannot loop forever.
    for (std::size_t at = script.find(key); at != std::string::npos;
         at = script.find(key, at + value.size())) {
        // Each occurrence is replaced, so a key used in several functions, such as
        // $INVALID_NUMBER$, gets the same text every time.
        script.replace(at, key.size(), value);
    }
}

// The functions, each family with why it is ours. "K" is the support schema.
constexpr std::string_view kScript = R"SQL(
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE SCHEMA IF NOT EXISTS "K";
GRANT USAGE ON SCHEMA "K" TO PUBLIC;

-- Oracle's one-row table.
CREATE TABLE IF NOT EXISTS public."DUAL" ("DUMMY" varchar(1));
INSERT INTO public."DUAL" SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM public."DUAL");
GRANT SELECT ON public."DUAL" TO PUBLIC;

-- The session's formats: custom settings of the session, set by ALTER SESSION; empty or unset
-- is the default.
CREATE OR REPLACE FUNCTION "K"."SETTING"(name text, fallback text) RETURNS text
LANGUAGE sql STABLE AS $f$ SELECT COALESCE(NULLIF(current_setting(name, true), ''), fallback) $f$;

CREATE OR REPLACE FUNCTION "K"."DATE_FORMAT"() RETURNS text
LANGUAGE sql STABLE AS $f$ SELECT "K"."SETTING"($DATE_SETTING$, $DATE_DEFAULT$) $f$;

CREATE OR REPLACE FUNCTION "K"."NUMERIC_CHARACTERS"() RETURNS text
LANGUAGE sql STABLE AS $f$ SELECT "K"."SETTING"($NUMERIC_SETTING$, $NUMERIC_DEFAULT$) $f$;

-- An Oracle date picture in the server's words: RR and RRRR are its two- and four-digit years.
CREATE OR REPLACE FUNCTION "K"."PICTURE"(picture text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT replace(replace(replace(replace(picture, 'RRRR', 'YYYY'), 'rrrr', 'yyyy'), 'RR', 'YY'),
                 'rr', 'yy')
$f$;

-- Numbers as text: Oracle writes no trailing zeros, no 0 before the point, and the session's
-- decimal character; the server's numeric keeps its scale.
CREATE OR REPLACE FUNCTION "K"."NUMBER_TEXT"(n numeric) RETURNS text
LANGUAGE sql STABLE AS $f$
  SELECT replace(regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.'), '.',
                 left("K"."NUMERIC_CHARACTERS"(), 1))
$f$;

-- Conversions: Oracle's errors where the server's differ (ORA-01722, ORA-01861), the session's
-- formats where no picture is given, and an empty text read as Null.
CREATE OR REPLACE FUNCTION "K"."TO_NUMBER"(s text, picture text DEFAULT NULL,
                                           nls text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql STABLE AS $f$
DECLARE
  n numeric;
BEGIN
  IF s IS NULL OR s = '' THEN
    RETURN NULL;
  END IF;
  BEGIN
    IF picture IS NULL THEN
      n := replace(btrim(s), left("K"."NUMERIC_CHARACTERS"(), 1), '.')::numeric;
    ELSE
      n := to_number(s, picture);
    END IF;
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION USING MESSAGE = $INVALID_NUMBER$;
  END;
  IF n = 'NaN'::numeric THEN
    RAISE EXCEPTION USING MESSAGE = $INVALID_NUMBER$;
  END IF;
  RETURN n;
END
$f$;

CREATE OR REPLACE FUNCTION "K"."TO_NUMBER"(n numeric, picture text DEFAULT NULL,
                                           nls text DEFAULT NULL) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $f$ SELECT n $f$;

CREATE OR REPLACE FUNCTION "K"."TO_DATE"(s text, picture text DEFAULT NULL,
                                         nls text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $f$
DECLARE
  p text := "K"."PICTURE"(COALESCE(picture, "K"."DATE_FORMAT"()));
  d timestamp;
BEGIN
  IF s IS NULL OR s = '' THEN
    RETURN NULL;
  END IF;
  BEGIN
    d := to_timestamp(s, p)::timestamp;
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION USING MESSAGE = $LITERAL_MISMATCH$;
  END;
  -- Oracle takes the year and the month a picture leaves out from today.
  IF upper(p) !~ 'Y' THEN
    d := d + make_interval(years => extract(year FROM localtimestamp)::int - 1);
  END IF;
  IF upper(p) !~ '(MM|MON|DDD)' THEN
    d := d + make_interval(months => extract(month FROM localtimestamp)::int - 1);
  END IF;
  RETURN d;
END
$f$;

CREATE OR REPLACE FUNCTION "K"."TO_DATE"(d timestamp, picture text DEFAULT NULL,
                                         nls text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $f$ SELECT d $f$;

CREATE OR REPLACE FUNCTION "K"."TEXT_TO_DATE"(s text) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $f$ SELECT "K"."TO_DATE"(s) $f$;

CREATE OR REPLACE FUNCTION "K"."TEXT_TO_DATE"(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $f$ SELECT d $f$;

CREATE OR REPLACE FUNCTION "K"."DATE_TEXT"(d timestamp) RETURNS text
LANGUAGE sql STABLE AS $f$ SELECT to_char(d, "K"."PICTURE"("K"."DATE_FORMAT"())) $f$;

-- TO_CHAR without a picture and with one are apart: a Null picture gives Null.
CREATE OR REPLACE FUNCTION "K"."TO_CHAR"(d timestamp) RETURNS text
LANGUAGE sql STABLE AS $f$ SELECT "K"."DATE_TEXT"(d) $f$;

CREATE OR REPLACE FUNCTION "K"."TO_CHAR"(d timestamp, picture text, nls text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $f$
  SELECT NULLIF(to_char(d, "K"."PICTURE"(picture)), '')
$f$;

CREATE OR REPLACE FUNCTION "K"."TO_CHAR"(n numeric) RETURNS text
LANGUAGE sql STABLE AS $f$ SELECT "K"."NUMBER_TEXT"(n) $f$;

-- Numbers by a picture: the server's to_char reads Oracle's 9, 0, FM, S, MI, G and D; a picture
-- Oracle refuses is ORA-01481, a number too wide for it all '#', and the decimal and group
-- characters are the session's.
CREATE OR REPLACE FUNCTION "K"."TO_CHAR"(n numeric, picture text, nls text DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE AS $f$
DECLARE
  t text;
BEGIN
  IF n IS NULL OR picture IS NULL THEN
    RETURN NULL;
  END IF;
  IF picture !~* '^(FM)?S?[$L]?B?([09]+([,G][09]+)*)?([.D][09]*)?(EEEE)?(S|MI|PR)?$' THEN
    RAISE EXCEPTION USING MESSAGE = $BAD_PICTURE$;
  END IF;
  BEGIN
    t := to_char(n, picture);
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION USING MESSAGE = $BAD_PICTURE$;
  END;
  IF position('#' IN t) > 0 THEN
    RETURN repeat('#', char_length(t));
  END IF;
  RETURN NULLIF(translate(t, '.,', "K"."NUMERIC_CHARACTERS"()), '');
END
$f$;

CREATE OR REPLACE FUNCTION "K"."TO_CHAR"(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$ SELECT s $f$;

-- Text with a picture is read as a number first.
CREATE OR REPLACE FUNCTION "K"."TO_CHAR"(s text, picture text, nls text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $f$ SELECT "K"."TO_CHAR"("K"."TO_NUMBER"(s), picture) $f$;

-- A value stored into a column: Oracle's checks and messages with the column's name.
CREATE OR REPLACE FUNCTION "K"."STORE_NUMBER"(n numeric, p numeric, s numeric, label text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  v numeric := CASE WHEN s IS NULL THEN n ELSE round(n, s::int) END;
BEGIN
  IF v IS NOT NULL AND p IS NOT NULL AND abs(v) >= 10::numeric ^ (p - COALESCE(s, 0)) THEN
    RAISE EXCEPTION USING MESSAGE =
      $PRECISION_EXCEEDED$;
  END IF;
  RETURN v;
END
$f$;

CREATE OR REPLACE FUNCTION "K"."STORE_NUMBER"(t text, p numeric, s numeric, label text)
RETURNS numeric LANGUAGE sql STABLE AS $f$ SELECT "K"."STORE_NUMBER"("K"."TO_NUMBER"(t), p, s, label) $f$;

CREATE OR REPLACE FUNCTION "K"."STORE_TEXT"(t text, len numeric, label text, padded numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF t IS NOT NULL AND len IS NOT NULL AND char_length(t) > len THEN
    RAISE EXCEPTION USING MESSAGE = $VALUE_TOO_LARGE$;
  END IF;
  RETURN NULLIF(t, '');
END
$f$;

CREATE OR REPLACE FUNCTION "K"."STORE_TEXT"(n numeric, len numeric, label text, padded numeric)
RETURNS text LANGUAGE sql STABLE AS $f$ SELECT "K"."STORE_TEXT"("K"."NUMBER_TEXT"(n), len, label, padded) $f$;

CREATE OR REPLACE FUNCTION "K"."STORE_DATE"(d timestamp, label text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $f$ SELECT d $f$;

CREATE OR REPLACE FUNCTION "K"."STORE_DATE"(t text, label text) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $f$ SELECT "K"."TO_DATE"(t) $f$;

-- CAST(x AS VARCHAR2(n)): text is cut, a number or a date that does not fit is ORA-25137.
CREATE OR REPLACE FUNCTION "K"."CAST_TEXT"(t text, len numeric, padded numeric, from_text numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF t IS NULL OR len IS NULL OR char_length(t) <= len THEN
    RETURN CASE WHEN padded = 1 AND len IS NOT NULL THEN rpad(t, len::int) ELSE NULLIF(t, '') END;
  END IF;
  IF from_text = 0 THEN
    RAISE EXCEPTION USING MESSAGE = $OUT_OF_RANGE$;
  END IF;
  RETURN left(t, len::int);
END
$f$;

CREATE OR REPLACE FUNCTION "K"."CAST_TEXT"(n numeric, len numeric, padded numeric, from_text numeric)
RETURNS text LANGUAGE sql STABLE AS $f$ SELECT "K"."CAST_TEXT"("K"."NUMBER_TEXT"(n), len, padded, from_text) $f$;

-- ROWNUM's conditions as a count of rows: the first k, where k + 1 is the first count the
-- conditions refuse; Null for no limit.
CREATE OR REPLACE FUNCTION "K"."ROWNUM_LIMIT"(ops text[], vals numeric[]) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  best bigint := NULL;
  k bigint;
  v numeric;
  whole boolean;
BEGIN
  FOR i IN 1 .. coalesce(array_length(ops, 1), 0) LOOP
    v := vals[i];
    IF v IS NULL THEN
      k := 0;
    ELSE
      whole := trunc(v) = v;
      k := CASE ops[i]
        WHEN '<=' THEN CASE WHEN v < 1 THEN 0 ELSE floor(v) END
        WHEN '<' THEN CASE WHEN v <= 1 THEN 0 WHEN whole THEN v - 1 ELSE floor(v) END
        WHEN '=' THEN CASE WHEN v = 1 THEN 1 ELSE 0 END
        WHEN '>' THEN CASE WHEN v < 1 THEN NULL ELSE 0 END
        WHEN '>=' THEN CASE WHEN v <= 1 THEN NULL ELSE 0 END
        WHEN '<>' THEN CASE WHEN v = 1 THEN 0 WHEN v > 1 AND whole THEN v - 1 ELSE NULL END
      END;
    END IF;
    IF k IS NOT NULL THEN
      best := least(coalesce(best, k), k);
    END IF;
  END LOOP;
  RETURN best;
END
$f$;

-- A sequence's number of this session: Oracle's error before the session's first NEXTVAL.
CREATE OR REPLACE FUNCTION "K"."CURRVAL"(sequence text, label text) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $f$
BEGIN
  RETURN currval(sequence::regclass);
EXCEPTION WHEN object_not_in_prerequisite_state THEN
  RAISE EXCEPTION USING MESSAGE = $SEQUENCE_NOT_DEFINED$;
END
$f$;

-- A subquery's one value: Oracle's ORA-01427 at a second row.
CREATE OR REPLACE FUNCTION "K"."SINGLE_ROW_STEP"(state anyarray, v anyelement) RETURNS anyarray
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF state IS NOT NULL THEN
    RAISE EXCEPTION USING MESSAGE = $SINGLE_ROW$;
  END IF;
  RETURN ARRAY[v];
END
$f$;

CREATE OR REPLACE FUNCTION "K"."SINGLE_ROW_FINAL"(state anyarray) RETURNS anyelement
LANGUAGE sql IMMUTABLE AS $f$ SELECT state[1] $f$;

CREATE OR REPLACE AGGREGATE "K"."SINGLE_ROW"(anyelement) (
  SFUNC = "K"."SINGLE_ROW_STEP", STYPE = anyarray, FINALFUNC = "K"."SINGLE_ROW_FINAL");

-- Numbers: MOD by zero is the dividend in Oracle; BITAND of whole numbers.
CREATE OR REPLACE FUNCTION "K"."MOD"(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $f$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $f$;

CREATE OR REPLACE FUNCTION "K"."BITAND"(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $f$ SELECT (trunc(a)::bigint & trunc(b)::bigint)::numeric $f$;

-- Text: positions that count from the end, numbers where the server wants integers, and an
-- empty result that is Null.
CREATE OR REPLACE FUNCTION "K"."SUBSTR"(s text, p numeric, l numeric DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE
    WHEN s IS NULL OR p IS NULL OR (l IS NOT NULL AND trunc(l) < 1) THEN NULL
    WHEN trunc(p) < 0 AND -trunc(p) > char_length(s) THEN NULL
    ELSE NULLIF(substr(s,
                       CASE WHEN trunc(p) = 0 THEN 1
                            WHEN trunc(p) < 0 THEN char_length(s) + trunc(p)::int + 1
                            ELSE trunc(p)::int END,
                       COALESCE(trunc(l)::int, char_length(s) + 1)), '')
  END
$f$;

-- VARCHAR2's limit of 4000 bytes: a text that passes it is ORA-01489, except padding, which
-- stops at it on a whole character.
CREATE OR REPLACE FUNCTION "K"."TEXT_LIMIT"(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF octet_length(t) > 4000 THEN
    RAISE EXCEPTION USING MESSAGE = $TEXT_TOO_LONG$;
  END IF;
  RETURN NULLIF(t, '');
END
$f$;

CREATE OR REPLACE FUNCTION "K"."BYTE_CUT"(t text, budget int DEFAULT 4000) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  n int := least(char_length(t), greatest(budget, 0));
BEGIN
  WHILE octet_length(left(t, n)) > budget LOOP
    n := n - 1;
  END LOOP;
  RETURN NULLIF(left(t, n), '');
END
$f$;

-- LPAD keeps the text whole and cuts the padding before it.
CREATE OR REPLACE FUNCTION "K"."LPAD"(s text, n numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN s IS NULL OR n IS NULL OR pad IS NULL OR trunc(n) < 1 THEN NULL
              WHEN trunc(n) <= char_length(s) THEN "K"."BYTE_CUT"(left(s, trunc(n)::int))
              ELSE NULLIF(COALESCE("K"."BYTE_CUT"(left(lpad(s, trunc(n)::int, pad),
                                                       trunc(n)::int - char_length(s)),
                                                  4000 - octet_length(s)), '') || s, '')
         END
$f$;

CREATE OR REPLACE FUNCTION "K"."RPAD"(s text, n numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT "K"."BYTE_CUT"(rpad(s, least(trunc(n), 4000)::int, pad))
$f$;

CREATE OR REPLACE FUNCTION "K"."TRIM"(mode text, c text, s text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF char_length(c) > 1 THEN
    RAISE EXCEPTION USING MESSAGE = $TRIM_SET$;
  END IF;
  RETURN NULLIF(CASE mode WHEN 'LEADING' THEN ltrim(s, c)
                          WHEN 'TRAILING' THEN rtrim(s, c)
                          ELSE btrim(s, c) END, '');
END
$f$;

CREATE OR REPLACE FUNCTION "K"."REPLACE"(s text, f text, r text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN f IS NULL THEN s ELSE "K"."TEXT_LIMIT"(replace(s, f, COALESCE(r, ''))) END
$f$;

-- CHR of the database's character set, AL32UTF8: the code is the character's UTF-8 bytes. The
-- server's text holds no NUL character: CHR(0) is refused by name.
CREATE OR REPLACE FUNCTION "K"."CHR"(n numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  v bigint := trunc(n);
  b bytea := ''::bytea;
BEGIN
  IF n IS NULL THEN
    RETURN NULL;
  END IF;
  IF v = 0 THEN
    RAISE EXCEPTION USING MESSAGE = $NUL_CHARACTER$;
  END IF;
  WHILE v > 0 LOOP
    b := set_byte('\x00'::bytea, 0, (v % 256)::int) || b;
    v := v / 256;
  END LOOP;
  RETURN convert_from(b, 'UTF8');
EXCEPTION WHEN character_not_in_repertoire OR untranslatable_character THEN
  RAISE EXCEPTION USING MESSAGE = $INVALID_NUMBER$;
END
$f$;

-- orafce's INSTR counts from the end for a negative start, as Oracle does.
CREATE OR REPLACE FUNCTION "K"."INSTR"(s text, sub text, pos numeric DEFAULT 1,
                                       occurrence numeric DEFAULT 1) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF trunc(occurrence) < 1 OR trunc(pos) = 0 THEN
    IF trunc(occurrence) < 1 THEN
      RAISE EXCEPTION USING MESSAGE = $ARGUMENT_OUT_OF_RANGE$;
    END IF;
    RETURN 0;
  END IF;
  RETURN oracle.instr(s, sub, trunc(pos)::int, trunc(occurrence)::int);
END
$f$;

-- Dates (timestamp(0)): the months' arithmetic keeps the month's last day and the time.
CREATE OR REPLACE FUNCTION "K"."LAST_DAY"(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $f$
  SELECT (date_trunc('month', d) + interval '1 month' - interval '1 day')::date + d::time
$f$;

CREATE OR REPLACE FUNCTION "K"."ADD_MONTHS"(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN d::date = "K"."LAST_DAY"(d)::date
              THEN "K"."LAST_DAY"(d + make_interval(months => trunc(n)::int))
              ELSE d + make_interval(months => trunc(n)::int) END
$f$;

CREATE OR REPLACE FUNCTION "K"."MONTHS_BETWEEN"(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $f$
  SELECT (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
         + CASE WHEN extract(day FROM a) = extract(day FROM b)
                  OR (a::date = "K"."LAST_DAY"(a)::date AND b::date = "K"."LAST_DAY"(b)::date)
                THEN 0
                ELSE (extract(day FROM a) - extract(day FROM b)) / 31
                     + (extract(epoch FROM a::time) - extract(epoch FROM b::time)) / 86400 / 31
           END
$f$;

-- Each change of a table, view or routine is announced to the database's sessions: the engine's
-- connections keep their statements' translations until one comes.
CREATE OR REPLACE FUNCTION "K"."ANNOUNCE_SCHEMA_CHANGE"() RETURNS event_trigger
LANGUAGE plpgsql AS $f$ BEGIN PERFORM pg_notify($SCHEMA_CHANNEL$, ''); END $f$;
DO $d$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = $SCHEMA_CHANNEL$) THEN
    CREATE EVENT TRIGGER $SCHEMA_TRIGGER$ ON ddl_command_end
      EXECUTE FUNCTION "K"."ANNOUNCE_SCHEMA_CHANGE"();
  END IF;
END $d$;
)SQL";

}  // namespace

// Starts from a copy of kScript. Each $NAME$ is filled first, the schema is renamed in one pass
// after that, and the other parts are appended last. The order matters: the rename runs only over
// the main text.
std::string postgresSupportSql() {
    std::string script(kScript);
    // The built-in defaults of SessionSettings become the fallbacks that "K"."SETTING" returns
    // when the custom setting is empty or unset.
    const SessionSettings defaults;
    // The decimal character comes first and the group character second. NUMBER_TEXT and TO_NUMBER
    // take the decimal character with left(…, 1), and TO_CHAR maps '.,' onto the pair in that
    // order with translate().
    const std::string characters =
        std::string(1, defaults.numeric.decimal) + std::string(1, defaults.numeric.group);
    // The setting's name is passed as a quoted literal, because current_setting takes it as a text
    // argument.
    fill(script, "DATE_SETTING", quoteLiteral(pgSettingName("NLS_DATE_FORMAT")));
    fill(script, "DATE_DEFAULT", quoteLiteral(defaults.dateFormat));
    fill(script, "NUMERIC_SETTING", quoteLiteral(pgSettingName("NLS_NUMERIC_CHARACTERS")));
    fill(script, "NUMERIC_DEFAULT", quoteLiteral(characters));
    // No arguments are given, so the text's own placeholders, if any, stay unfilled in the
    // pattern.
    fill(script, "INVALID_NUMBER", message(ora::Code::InvalidNumber));
    fill(script, "LITERAL_MISMATCH", message(ora::Code::LiteralDoesNotMatchFormat));
    // ' ' || label is evaluated inside STORE_NUMBER, so the column's name follows a space in place
    // of %1.
    fill(script, "PRECISION_EXCEEDED", message(ora::Code::PrecisionExceeded, {"' ' || label"}));
    // The three expressions fill %1, %2 and %3 in that order: the column's label, the text's
    // length and the column's limit, all read from STORE_TEXT's variables.
    fill(script, "VALUE_TOO_LARGE",
         message(ora::Code::ValueTooLarge, {"label", "char_length(t)", "len"}));
    fill(script, "SEQUENCE_NOT_DEFINED", message(ora::Code::SequenceNotYetDefined, {"label"}));
    fill(script, "TEXT_TOO_LONG", message(ora::Code::ConcatenationTooLong));
    // A plain literal, not a format() expression. The detailed text has no arguments to fill, and
    // the literal is raised as it stands.
    fill(script, "NUL_CHARACTER",
         quoteLiteral(
             ora::detailed(ora::Code::UnimplementedFeature, "CHR(0) on PostgreSQL").what()));
    fill(script, "BAD_PICTURE", message(ora::Code::InvalidNumberFormat));
    fill(script, "SINGLE_ROW", message(ora::Code::SingleRowSubquery));
    fill(script, "OUT_OF_RANGE", message(ora::Code::DataValueOutOfRange));
    fill(script, "TRIM_SET", message(ora::Code::TrimSetTooLong));
    // trunc(occurrence) is evaluated inside INSTR, so the message shows the occurrence the way it
    // was compared with 1.
    fill(script, "ARGUMENT_OUT_OF_RANGE",
         message(ora::Code::ArgumentOutOfRange, {"trunc(occurrence)"}));
    // The same name is filled in twice. As a literal it is the channel that pg_notify sends on and
    // the evtname that the DO block looks for. As an identifier it names the trigger being
    // created, so a second run finds the trigger and skips CREATE EVENT TRIGGER.
    fill(script, "SCHEMA_CHANNEL", quoteLiteral(kPgSchemaChannel));
    fill(script, "SCHEMA_TRIGGER", quoteName(kPgSchemaChannel));
    // The schema's name last: the names above hold no "K".
    std::string named;
    // The schema's name is quoted once, outside the loop, and appended at each match.
    const std::string schema = quoteName(kPgSupportSchema);
    for (std::size_t i = 0; i < script.size(); ++i) {
        // Only the exact three characters "K" match, so quoted names that merely begin with K,
        // such as "KX", are copied unchanged. Near the end of the script, compare sees fewer than
        // three characters and finds no match.
        if (script.compare(i, 3, "\"K\"") == 0) {
            named += schema;
            // Adding two here, plus the loop's ++i, steps past the whole three-character match.
            i += 2;
        } else {
            named += script[i];
        }
    }
    // The other parts are appended after the rename, so their text is never scanned for "K". They
    // come after CREATE SCHEMA, which the account part's CREATE TABLE in "KAVRO_ORA" depends on.
    return named + postgresTemporarySupportSql() + postgresAccountSupportSql() +
           postgresRoutineSupportSql();
}

}  // namespace kavro::engine::dialect
