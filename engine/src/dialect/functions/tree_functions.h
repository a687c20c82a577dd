// What the translator emits for trees of rows (CONNECT BY): the path of a row's ancestors that
// finds a loop, and SYS_CONNECT_BY_PATH. Bodies for the table of built-ins.
#pragma once

#include <sqlite3.h>

namespace kavro::engine::dialect::tree_functions {

// ORA_TREE_STEP(path, v1, ...): the ancestors' path (a blob; Null for a root's parent) with the
// row's values of the PRIOR expressions added; ORA-01436 when an ancestor had the same values.
void step(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_TREE_HAS(path, v1, ...): 1 when an ancestor on the path had these values, otherwise 0.
void has(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// ORA_CONNECT_BY_PATH(path, separator, value): the parent's path (Null for a root), the separator
// and the value as text; ORA-30004 when the value holds the separator.
void connectByPath(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace kavro::engine::dialect::tree_functions
