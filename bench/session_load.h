// Concurrent host sessions: separate processes, each a host with the plug-in loaded and its own
// connection, writing the Shipping Details report to PDF over and over for a fixed time. The parent
// collects every report's time and every failure.
#pragma once

#include <string>

namespace kavro::bench {

struct SessionLoad {
    int sessions = 0;
    double seconds = 0;
    int reports = 0;  // written without error, all sessions together
    int errors = 0;
    double reportsPerSecond = 0;
    double p95Ms = 0;  // of one report's time, call to written file
    double medianMs = 0;
};

// Runs `sessions` worker processes against the database `database` (a folder or a server URI),
// logged on as `user` (handed to the workers through their environment, never their command
// line), each writing invoice `invoice` of company `company` for `seconds`.
SessionLoad runSessionLoad(const std::string& database, const std::string& user,
                           const std::string& password, int company, const std::string& invoice,
                           int sessions, double seconds);

// The demo's longest report (120 lines), the one every session writes.
inline constexpr int kLoadCompany = 1;
inline constexpr const char* kLoadInvoice = "1005/2024";

// The load on a new embedded demo database, made for the run and removed after it.
SessionLoad runEmbeddedSessionLoad(int sessions, double seconds);

// The worker's side, run by kavro-bench's hidden "--render-worker DATABASE COMPANY INVOICE
// SECONDS PDF" command: prints one line per report ("report MICROSECONDS" or "error TEXT").
int runRenderWorker(int argc, char** argv);

// The case figures for one database: "<prefix>_reports_per_s", "<prefix>_report_p95_ms", ...
void printSessionLoad(const std::string& prefix, const SessionLoad& load);

}  // namespace kavro::bench
