// Orders the rows of any data grid whose data set is an SQL query by one of its columns, by
// rewriting the query's statement: the part before its first "where" stays, its filter stays, and
// its ordering becomes the clicked column, ascending the first time and then alternating with
// descending. The statement's parameters keep their values.
#pragma once

#include <QString>

namespace kavro::platform {
class TDBGrid;
struct TColumn;
}  // namespace kavro::platform

namespace kavro::lookup {

// The message of a reordering whose statement the database refuses.
QString FilterErrorMessage();

// The statement ordered by `fieldName`, from the whole text of the current one (lines each
// followed by a line break). Pure: the text rule of OrdenaGrid.
QString OrderedStatement(const QString& text, const QString& fieldName);

// Reorders the grid's query by `column`. When the reordered statement fails to open, shows
// "Erro no filtro!", reopens the previous statement and ends silently (EAbort); a failure of that
// reopening goes to the caller. A grid whose data set is no query is left alone.
void OrdenaGrid(platform::TDBGrid& grid, const platform::TColumn& column);

}  // namespace kavro::lookup
