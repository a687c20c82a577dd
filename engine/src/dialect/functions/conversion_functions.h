// The conversions the translator emits for Oracle's types, as SQLite function bodies: TO_NUMBER,
// the implicit conversions between text, numbers and dates, the checks of values stored into
// typed columns (INSERT, UPDATE), and ORA_SESSION_SETTING, which the session state's triggers call
// to keep the session's settings in step. Every one reads the connection's session.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::conversion_functions {

using Args = sqlite3_value**;

void toNumber(sqlite3_context* ctx, int argc, Args argv);     // TO_NUMBER(x [, picture])
void dateText(sqlite3_context* ctx, int argc, Args argv);     // ORA_DATE_TEXT(x)
void textToDate(sqlite3_context* ctx, int argc, Args argv);   // ORA_TEXT_TO_DATE(x)
void storeNumber(sqlite3_context* ctx, int argc, Args argv);  // ORA_STORE_NUMBER(x, p, s, column)
void storeText(sqlite3_context* ctx, int argc, Args argv);    // ORA_STORE_TEXT(x, n, column, pad)
void storeDate(sqlite3_context* ctx, int argc, Args argv);    // ORA_STORE_DATE(x, column)
// ORA_CAST_TEXT(x, n, pad, from text): CAST(x AS VARCHAR2(n) | CHAR(n)).
void castText(sqlite3_context* ctx, int argc, Args argv);
void sessionSetting(sqlite3_context* ctx, int argc, Args argv);  // ORA_SESSION_SETTING(name, value)

}  // namespace kavro::engine::dialect::conversion_functions
