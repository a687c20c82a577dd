/* A library a test hands kavro-host as its plug-in, to stop the host where it has written its
 * hand-over rows and not yet called DBSync: loading it prints "loaded" and waits for a line on
 * standard input. It exports no entry point, so the host fails once it goes on. */
#include <stdio.h>

__attribute__((constructor)) static void holdTheHost(void) {
    char line[16];
    fputs("loaded\n", stdout);
    fflush(stdout);
    if (!fgets(line, sizeof line, stdin)) {
        return; /* standard input closed: go on all the same */
    }
}
