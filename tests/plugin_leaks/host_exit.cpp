// A host that ends its Qt application and exits without unloading the library, with a free report
// window still open: the process must end cleanly.
#include <dlfcn.h>

#include <QApplication>
#include <cstdio>

#include "kavro/shipping_details_plugin.h"
#include "support/test_database.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kavro::test::TestDatabase db(kavro::test::Content::Empty);
    {
        QApplication qt(argc, argv);
        void* module = dlopen(KAVRO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        auto dbSync = reinterpret_cast<KavroDBSyncFn>(dlsym(module, "DBSync"));
        auto show = reinterpret_cast<KavroShowFormFn>(dlsym(module, "Ex_F_RShippingDetails"));
        dbSync(nullptr, const_cast<void*>(db.handle()), nullptr);
        show(nullptr, 0);
    }
    std::puts("Qt application ended with the library loaded");
    return 0;
}
