// The benchmark's cases: each registers itself with a name and a one-line summary; kavro-bench
// runs one by name and prints every figure on its own line as "name: value unit".
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kavro::bench {

struct BenchCase {
    std::string name;
    std::string summary;
    std::function<void()> run;
};

const std::vector<BenchCase>& benchCases();

// Registers a case at start-up: `static const CaseRegistration r{{"name", "summary", run}};`
struct CaseRegistration {
    explicit CaseRegistration(BenchCase benchCase);
};

// One figure: "name: value unit", value with `decimals` places.
void printFigure(const std::string& name, double value, const std::string& unit, int decimals = 3);

}  // namespace kavro::bench
