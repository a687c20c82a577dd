// kavro-bench: the project's benchmark. `kavro-bench --help` lists the cases; `kavro-bench CASE`
// runs one and prints its figures, one per line, as "name: value unit".
#include <cstdio>
#include <exception>
#include <string>

#include "bench_case.h"
#include "session_load.h"

namespace {

void printHelp() {
    std::printf("Usage: kavro-bench CASE\n       kavro-bench --help\n\nCases:\n");
    for (const auto& benchCase : kavro::bench::benchCases()) {
        std::printf("  %-12s %s\n", benchCase.name.c_str(), benchCase.summary.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A session of the concurrent-sessions cases, started by the case itself.
    if (argc > 1 && std::string(argv[1]) == "--render-worker") {
        return kavro::bench::runRenderWorker(argc, argv);
    }
    if (argc != 2) {
        std::fprintf(stderr, "kavro-bench: give one case name (kavro-bench --help lists them)\n");
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        printHelp();
        return 0;
    }
    for (const auto& benchCase : kavro::bench::benchCases()) {
        if (benchCase.name == name) {
            try {
                benchCase.run();
                return 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "kavro-bench: %s: %s\n", name.c_str(), e.what());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "kavro-bench: no case named '%s' (kavro-bench --help lists them)\n",
                 name.c_str());
    return 2;
}
