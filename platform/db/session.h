// The database session: which database components exist, found by their alias (compared without
// regard to case), and the engine session their connections belong to.
#pragma once

#include <QString>
#include <vector>

#include "kavro/engine.h"

namespace kavro::platform {

class TDatabase;

class TSession {
  public:
    // The session "Default", over the engine's default session.
    static TSession& Default();

    const QString& SessionName() const { return name_; }
    engine::Session& EngineSession() const { return engineSession_; }

    // The component whose DatabaseName is `alias`, or null.
    TDatabase* FindDatabase(const QString& alias) const;
    // Raises when another component of the session already has the alias.
    void CheckUniqueName(const TDatabase& database, const QString& alias) const;

    // Kept up by TDatabase's constructor and destructor.
    void AddDatabase(TDatabase* database);
    void RemoveDatabase(TDatabase* database);

    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

  private:
    TSession(QString name, engine::Session& engineSession)
        : name_(std::move(name)), engineSession_(engineSession) {}

    QString name_;
    engine::Session& engineSession_;
    std::vector<TDatabase*> databases_;
};

}  // namespace kavro::platform
