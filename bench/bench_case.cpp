/*
 * Keeps the cases in a function-local static list, so registrations made by static objects in
 * other files find it built whatever their start-up order.
 */
#include "bench_case.h"

#include <cstdio>

namespace kavro::bench {
namespace {

std::vector<BenchCase>& registry() {
    static std::vector<BenchCase> cases;
    return cases;
}

}  // namespace

const std::vector<BenchCase>& benchCases() {
    return registry();
}

CaseRegistration::CaseRegistration(BenchCase benchCase) {
    registry().push_back(std::move(benchCase));
}

void printFigure(const std::string& name, double value, const std::string& unit, int decimals) {
    std::printf("%s: %.*f %s\n", name.c_str(), decimals, value, unit.c_str());
    // Flushed at once so each figure is out before the case goes on.
    std::fflush(stdout);
}

}  // namespace kavro::bench
