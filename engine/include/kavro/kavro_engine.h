/* The engine's C interface for hosts. A handle is valid from kavro_open until kavro_close, in the
 * process that opened it; the plug-in adopts it through DBSync. All texts are UTF-8.
 * Functions return 0 on success and -1 on failure; the failure's message ("ORA-nnnnn: ...") is
 * read with kavro_last_error, for the calling thread, until the next call.
 *
 * Threads: a handle may be used from any thread. Calls on one handle are serialised: a call made
 * while another thread's call on the same handle is in progress waits for it, then runs. Calls on
 * different handles run in parallel. kavro_close waits for a call in progress, then closes; every
 * later call with the handle fails with "ORA-01012: not logged on ...". kavro_cancel is the
 * exception: it never waits.
 *
 * Limits: a call stops with "ORA-01013: user requested cancel of current operation" when
 * kavro_cancel asks it to, or when it runs longer than the setting KAVRO_STATEMENT_TIMEOUT
 * (seconds, read when the handle is opened; unset or 0: no limit). The handle stays usable. */
#ifndef KAVRO_ENGINE_H
#define KAVRO_ENGINE_H

#if defined(__GNUC__) || defined(__clang__)
#define KAVRO_C_API __attribute__((visibility("default")))
#else
#define KAVRO_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kavro_db kavro_db;
typedef struct kavro_session kavro_session;

/* The session every handle belongs to unless opened in another one. */
KAVRO_C_API kavro_session* kavro_default_session(void);
/* A new engine session; freed with kavro_session_free once its handles are closed. */
KAVRO_C_API kavro_session* kavro_session_new(const char* name);
KAVRO_C_API void kavro_session_free(kavro_session* session);

/* Opens the database `dir`: a folder, or a PostgreSQL server's database by its URI
 * "postgresql://[host[:port]]/[dbname]" (never with a user or password in it), as openDatabase. */
KAVRO_C_API int kavro_open(const char* dir, const char* user, const char* password, kavro_db** out);
KAVRO_C_API int kavro_open_in(kavro_session* session, const char* dir, const char* user,
                              const char* password, kavro_db** out);
/* Runs one statement that returns no rows; names[i] (without the colon) is bound to the text
 * values[i] (NULL or "" binds Null). */
KAVRO_C_API int kavro_exec(kavro_db* db, const char* sql);
KAVRO_C_API int kavro_exec_params(kavro_db* db, const char* sql, int count,
                                  const char* const* names, const char* const* values);
/* Stops the call in progress on the handle from another thread: that call fails with ORA-01013,
 * the handle stays usable. Returns at once; with no call in progress it does nothing. */
KAVRO_C_API int kavro_cancel(kavro_db* db);
KAVRO_C_API int kavro_close(kavro_db* db);
KAVRO_C_API const char* kavro_last_error(void);

#ifdef __cplusplus
}
#endif
#endif
