// Case "sessions": eight host sessions at once, each its own process with the plug-in loaded,
// writing the demo's longest Shipping Details report (120 lines) to PDF for 20 seconds against
// one embedded database: reports per second, the 95th percentile of a report's time, errors.
#include <string>

#include "bench_case.h"
#include "bench_folder.h"
#include "demo/demo_database.h"
#include "session_load.h"

namespace kavro::bench {

SessionLoad runEmbeddedSessionLoad(int sessions, double seconds) {
    TemporaryFolder folder;
    const auto dir = folder.path() / "db";
    const std::string user = "BENCH_" + randomText(8);
    const std::string password = randomText(24);
    demo::createDemoDatabase(dir, user, password, randomText(29), demo::DemoOptions{});
    return runSessionLoad(dir.string(), user, password, kLoadCompany, kLoadInvoice, sessions,
                          seconds);
}

namespace {

constexpr int kSessions = 8;
constexpr double kSeconds = 20;

void runSessionsCase() {
    printSessionLoad("embedded", runEmbeddedSessionLoad(kSessions, kSeconds));
}

const CaseRegistration registration{
    {"sessions",
     "8 host processes writing the 120-line report to PDF for 20 s against one embedded "
     "database (reports/s, p95, errors: 0)",
     runSessionsCase}};

}  // namespace
}  // namespace kavro::bench
