// Case "load": what loading the plug-in costs. The library is loaded and unloaded as a Qt host does
// it (dlopen, dlclose) 20 times and the median load and unload times printed; then, in this
// process, the module initialisations alone (SOAP run time, contract registrations, field map):
// their time and the heap they hold while the library is loaded.
#include <dlfcn.h>
#include <malloc.h>

#include <QApplication>
#include <stdexcept>
#include <string>

#include "bench_case.h"
#include "plugin/module_init.h"
#include "timing.h"

namespace kavro::bench {
namespace {

constexpr int kLoads = 20;

void runLoad() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "kavro-bench";
    static char* argv[] = {name, nullptr};
    QApplication host(argc, argv);

    void* module = nullptr;
    std::vector<double> loads;
    std::vector<double> unloads;
    for (int i = 0; i < kLoads; ++i) {
        loads.push_back(medianMicroseconds(
            1,
            [&module] {
                module = dlopen(KAVRO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
                if (!module) {
                    throw std::runtime_error(dlerror());
                }
            },
            0));
        unloads.push_back(medianMicroseconds(
            1, [&module] { dlclose(module); }, 0));
    }
    printFigure("load_ms", median(loads) / 1000.0, "ms");
    printFigure("unload_ms", median(unloads) / 1000.0, "ms");

    const std::size_t heapBefore = mallinfo2().uordblks;
    const double registrationUs = medianMicroseconds(
        1, [] { plugin::RunModuleInitializations(); }, 0);
    const std::size_t heapAfter = mallinfo2().uordblks;
    plugin::RunModuleFinalizations();
    printFigure("registrations_ms", registrationUs / 1000.0, "ms");
    printFigure("registrations_kb", double(heapAfter - heapBefore) / 1024.0, "kB", 0);
    printFigure("heap_left_after_unload_kb",
                (double(mallinfo2().uordblks) - double(heapBefore)) / 1024.0, "kB", 0);
}

const CaseRegistration registration{
    {"load", "load and unload the plug-in 20 times; cost of its registrations", runLoad}};

}  // namespace
}  // namespace kavro::bench
