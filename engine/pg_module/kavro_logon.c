/*
 * kavro_logon: failed logons counted by the PostgreSQL server itself, for Oracle's account locking.
 *
 * The server checks a password before any SQL of a session runs, so the count has to live in the
 * server: this module (loaded with shared_preload_libraries) keeps, in shared memory, how many
 * logons of each role failed in a row. A successful logon clears the count; at the limit
 * (kavro_logon.failed_logon_limit, 10 as Oracle's default profile, 0 for none) the role's logons are
 * refused with ORA-28000, whatever the password, until kavro_logon_forget(name) clears the count
 * (the engine's ACCOUNT UNLOCK). Superusers are never counted, so the server's administrator
 * cannot be locked out.
 *
 * The count is the server's memory only: kavro_logon_locked() names the roles at the limit, and
 * the engine's logon function (KAVRO_ORA.LOCK_FAILED_ACCOUNTS) makes each a locked account of the
 * catalogue (NOLOGIN), so that the lock outlives a restart of the server.
 */
#include "postgres.h"

#include "catalog/pg_authid.h"
#include "fmgr.h"
#include "libpq/auth.h"
#include "libpq/libpq-be.h"
#include "miscadmin.h"
#include "storage/ipc.h"
#include "storage/lwlock.h"
#include "storage/shmem.h"
#include "utils/array.h"
#include "utils/builtins.h"
#include "utils/guc.h"
#include "utils/syscache.h"

PG_MODULE_MAGIC;

#define KAVRO_LOGON_ROLES 1024

typedef struct FailedLogons
{
	NameData	role;			/* empty: a free slot */
	int			failures;
} FailedLogons;

typedef struct LogonState
{
	LWLock	   *lock;
	FailedLogons roles[KAVRO_LOGON_ROLES];
} LogonState;

static int	failed_logon_limit = 10;
static LogonState *state = NULL;

static ClientAuthentication_hook_type previous_authentication = NULL;
static shmem_request_hook_type previous_shmem_request = NULL;
static shmem_startup_hook_type previous_shmem_startup = NULL;

void		_PG_init(void);

PG_FUNCTION_INFO_V1(kavro_logon_locked);
PG_FUNCTION_INFO_V1(kavro_logon_forget);

static void
request_shmem(void)
{
	if (previous_shmem_request)
		previous_shmem_request();
	RequestAddinShmemSpace(MAXALIGN(sizeof(LogonState)));
	RequestNamedLWLockTranche("kavro_logon", 1);
}

static void
start_shmem(void)
{
	bool		found;

	if (previous_shmem_startup)
		previous_shmem_startup();
	LWLockAcquire(AddinShmemInitLock, LW_EXCLUSIVE);
	state = ShmemInitStruct("kavro_logon", sizeof(LogonState), &found);
	if (!found)
	{
		memset(state->roles, 0, sizeof(state->roles));
		state->lock = &(GetNamedLWLockTranche("kavro_logon"))->lock;
	}
	LWLockRelease(AddinShmemInitLock);
}

/* The slot of `role`; NULL when it has none. Under the lock. */
static FailedLogons *
slot_of(const char *role)
{
	for (int i = 0; i < KAVRO_LOGON_ROLES; i++)
	{
		if (state->roles[i].failures > 0 && strcmp(NameStr(state->roles[i].role), role) == 0)
			return &state->roles[i];
	}
	return NULL;
}

/*
 * A slot for `role`: a free one, or else the one with the fewest failures, so that many names
 * tried once cannot push out a role near its limit. Under the lock, exclusive.
 */
static FailedLogons *
new_slot(const char *role)
{
	FailedLogons *fewest = &state->roles[0];

	for (int i = 0; i < KAVRO_LOGON_ROLES; i++)
	{
		if (state->roles[i].failures == 0)
		{
			fewest = &state->roles[i];
			break;
		}
		if (state->roles[i].failures < fewest->failures)
			fewest = &state->roles[i];
	}
	namestrcpy(&fewest->role, role);
	fewest->failures = 0;
	return fewest;
}

/* Whether `role` is a role of the server that is not a superuser: only those are counted. */
static bool
counted_role(const char *role)
{
	HeapTuple	tuple = SearchSysCache1(AUTHNAME, CStringGetDatum(role));
	bool		counted;

	if (!HeapTupleIsValid(tuple))
		return false;
	counted = !((Form_pg_authid) GETSTRUCT(tuple))->rolsuper;
	ReleaseSysCache(tuple);
	return counted;
}

static void
count_logon(Port *port, int status)
{
	bool		locked = false;

	if (previous_authentication)
		previous_authentication(port, status);
	/* A client that went away before answering (STATUS_EOF) has not failed a logon. */
	if (state == NULL || failed_logon_limit <= 0 || port->user_name == NULL ||
		(status != STATUS_OK && status != STATUS_ERROR) || !counted_role(port->user_name))
		return;

	LWLockAcquire(state->lock, LW_EXCLUSIVE);
	{
		FailedLogons *slot = slot_of(port->user_name);

		if (slot != NULL && slot->failures >= failed_logon_limit)
			locked = true;		/* whatever the password, as Oracle answers */
		else if (status == STATUS_ERROR)
		{
			if (slot == NULL)
				slot = new_slot(port->user_name);
			slot->failures++;
		}
		else if (slot != NULL)
			slot->failures = 0;
	}
	LWLockRelease(state->lock);

	if (locked)
		ereport(FATAL,
				(errcode(ERRCODE_INVALID_AUTHORIZATION_SPECIFICATION),
				 errmsg("ORA-28000: the account is locked")));
}

void
_PG_init(void)
{
	if (!process_shared_preload_libraries_in_progress)
		ereport(ERROR,
				(errmsg("kavro_logon must be loaded with shared_preload_libraries")));

	DefineCustomIntVariable("kavro_logon.failed_logon_limit",
							"Failed logons in a row after which a role's logons are refused.",
							"0 counts nothing.",
							&failed_logon_limit, 10, 0, 1000,
							PGC_SIGHUP, 0, NULL, NULL, NULL);
	MarkGUCPrefixReserved("kavro_logon");

	previous_shmem_request = shmem_request_hook;
	shmem_request_hook = request_shmem;
	previous_shmem_startup = shmem_startup_hook;
	shmem_startup_hook = start_shmem;
	previous_authentication = ClientAuthentication_hook;
	ClientAuthentication_hook = count_logon;
}

/* kavro_logon_locked() returns text[]: the roles whose logons are refused for their failures. */
Datum
kavro_logon_locked(PG_FUNCTION_ARGS)
{
	Datum	   *names = palloc(sizeof(Datum) * KAVRO_LOGON_ROLES);
	int			count = 0;

	if (state != NULL && failed_logon_limit > 0)
	{
		LWLockAcquire(state->lock, LW_SHARED);
		for (int i = 0; i < KAVRO_LOGON_ROLES; i++)
		{
			if (state->roles[i].failures >= failed_logon_limit)
				names[count++] = CStringGetTextDatum(NameStr(state->roles[i].role));
		}
		LWLockRelease(state->lock);
	}
	PG_RETURN_ARRAYTYPE_P(construct_array(names, count, TEXTOID, -1, false, TYPALIGN_INT));
}

/* kavro_logon_forget(role text): clears the role's count. */
Datum
kavro_logon_forget(PG_FUNCTION_ARGS)
{
	char	   *role = text_to_cstring(PG_GETARG_TEXT_PP(0));

	if (state != NULL)
	{
		LWLockAcquire(state->lock, LW_EXCLUSIVE);
		{
			FailedLogons *slot = slot_of(role);

			if (slot != NULL)
				slot->failures = 0;
		}
		LWLockRelease(state->lock);
	}
	PG_RETURN_VOID();
}
