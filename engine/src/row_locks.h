// SELECT ... FOR UPDATE on an embedded database: other connections' writes are held off by
// SQLite's write lock on the schemas' files, taken before the query reads and kept until the
// transaction ends (COMMIT, ROLLBACK or the Transaction object).
#pragma once

#include "connection_impl.h"
#include "dialect/translate/row_lock.h"

namespace kavro::engine {

// Takes the write lock `lock` asks for, opening a transaction when none is open. When another
// connection holds it: ORA-00054 for NOWAIT and for a plain FOR UPDATE once a write would have
// given up, ORA-30006 after WAIT n seconds. Does nothing for a query without FOR UPDATE.
void lockForUpdate(Connection::Impl& connection, const dialect::RowLock& lock);

}  // namespace kavro::engine
