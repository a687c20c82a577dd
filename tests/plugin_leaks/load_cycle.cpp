// Loads and unloads the Shipping Details library ten times in one process, with a DBSync on a real
// database each time; run under valgrind to show that a load cycle leaks nothing.
#include <dlfcn.h>

#include <QApplication>
#include <cstdio>

#include "kavro/shipping_details_plugin.h"
#include "support/test_database.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    kavro::test::TestDatabase db(kavro::test::Content::Empty);
    for (int i = 0; i < 10; ++i) {
        void* module = dlopen(KAVRO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        auto dbSync = reinterpret_cast<KavroDBSyncFn>(dlsym(module, "DBSync"));
        auto libExit = reinterpret_cast<KavroLibExitFn>(dlsym(module, "LibExit"));
        db.addSessionRow("*BDE*LANGUAGE", std::string("2"), 1);
        dbSync(nullptr, const_cast<void*>(db.handle()), nullptr);
        libExit();
        dlclose(module);
    }
    std::puts("10 load cycles done");
    return 0;
}
