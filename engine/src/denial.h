// Why the authorizer last refused an action on this thread, so that the refusal's error can say it
// as Oracle does: a table the user holds no privilege on at all does not exist for it (ORA-00942);
// anything else is ORA-01031. Every refusal sets it, and SQLite reports a refusal on the thread
// that prepared the statement, right after the refusal.
#pragma once

namespace kavro::engine {

inline thread_local bool lastDenialHidesObject = false;

// Set when a refusal came from inside a view that SQLite knows and the connection's list of views
// does not yet (another connection made it): the list is read again and the statement prepared
// once more.
inline thread_local bool deniedInUnknownView = false;

}  // namespace kavro::engine
