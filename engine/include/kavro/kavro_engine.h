/* The engine's C interface for hosts. A handle is valid from kavro_open until kavro_close, in the
 * process that opened it; the plug-in adopts it through DBSync. All texts are UTF-8.
 * Functions return 0 on success and -1 on failure; the failure's message ("ORA-nnnnn: ...") is
 * read with kavro_last_error, for the calling thread, until the next call. */
#ifndef KAVRO_ENGINE_H
#define KAVRO_ENGINE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kavro_db kavro_db;
typedef struct kavro_session kavro_session;

/* The session every handle belongs to unless opened in another one. */
kavro_session* kavro_default_session(void);
/* A new engine session; freed with kavro_session_free once its handles are closed. */
kavro_session* kavro_session_new(const char* name);
void kavro_session_free(kavro_session* session);

int kavro_open(const char* dir, const char* user, const char* password, kavro_db** out);
int kavro_open_in(kavro_session* session, const char* dir, const char* user, const char* password,
                  kavro_db** out);
/* Runs one statement that returns no rows; names[i] (without the colon) is bound to the text
 * values[i] (NULL or "" binds Null). */
int kavro_exec(kavro_db* db, const char* sql);
int kavro_exec_params(kavro_db* db, const char* sql, int count, const char* const* names,
                      const char* const* values);
int kavro_close(kavro_db* db);
const char* kavro_last_error(void);

#ifdef __cplusplus
}
#endif
#endif
