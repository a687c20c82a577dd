/* A plain C host with no Qt of its own: opens the database, loads the library, hands the connection
 * over, writes one report to a PDF file, calls LibExit and returns from main without dlclose, as
 * many batch hosts do. The process must end with the status main returns.
 *
 * usage: plugin_c_host PLUGIN DATABASE_DIR COMPANY INVOICE PDF_FILE
 * (the account in KAVRO_DB_USER and KAVRO_DB_PASSWORD) */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include "kavro/kavro_engine.h"
#include "kavro/shipping_details_plugin.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        fputs("usage: plugin_c_host PLUGIN DATABASE_DIR COMPANY INVOICE PDF_FILE\n", stderr);
        return 2;
    }
    const char* user = getenv("KAVRO_DB_USER");
    const char* password = getenv("KAVRO_DB_PASSWORD");
    kavro_db* db = NULL;
    if (!user || !password || kavro_open(argv[2], user, password, &db) != 0) {
        fprintf(stderr, "cannot open %s: %s\n", argv[2], kavro_last_error());
        return 1;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    KavroDBSyncFn dbSync = (KavroDBSyncFn)dlsym(module, "DBSync");
    KavroShippingDetailsPdfFn pdf =
        (KavroShippingDetailsPdfFn)dlsym(module, "KavroShippingDetailsPdf");
    KavroLibExitFn libExit = (KavroLibExitFn)dlsym(module, "LibExit");
    if (!dbSync || !pdf || !libExit) {
        fputs("the library lacks an entry point\n", stderr);
        return 1;
    }
    dbSync(NULL, db, NULL);
    char message[512] = "";
    const int result = pdf(atoi(argv[3]), argv[4], argv[5], message, sizeof message);
    libExit();
    if (result != KAVRO_PDF_OK) {
        fprintf(stderr, "report not written (%d): %s\n", result, message);
        return 1;
    }
    puts("written; returning from main with the library loaded");
    return 0;
}
