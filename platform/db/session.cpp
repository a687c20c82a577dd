#include "platform/db/session.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/database_error.h"

namespace kavro::platform {

TSession& TSession::Default() {
    static TSession session(QStringLiteral("Default"), engine::Session::defaultSession());
    return session;
}

TDatabase* TSession::FindDatabase(const QString& alias) const {
    if (alias.isEmpty()) {
        return nullptr;
    }
    for (TDatabase* database : databases_) {
        if (database->DatabaseName().compare(alias, Qt::CaseInsensitive) == 0) {
            return database;
        }
    }
    return nullptr;
}

void TSession::CheckUniqueName(const TDatabase& database, const QString& alias) const {
    const TDatabase* holder = FindDatabase(alias);
    if (holder && holder != &database) {
        DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(alias), &database);
    }
}

void TSession::AddDatabase(TDatabase* database) {
    databases_.push_back(database);
}

void TSession::RemoveDatabase(TDatabase* database) {
    databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

}  // namespace kavro::platform
