// One handle shared by threads: calls run one after another, the catalogue guard holds for every
// statement whatever runs beside it, and closing waits for the call in progress. Outcomes are
// checked for every interleaving; nothing here waits on time.
#include <sqlite3.h>

#include <atomic>
#include <future>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "connection_impl.h"
#include "engine_fixture.h"
#include "kavro/kavro_engine.h"

namespace kavro::engine_tests {
namespace {

using engine::Cursor;

class SharedHandle : public EngineTest {
  protected:
    kavro_db* openHandle() {
        kavro_db* handle = nullptr;
        EXPECT_EQ(kavro_open(dir().c_str(), admin_.c_str(), password_.c_str(), &handle), 0)
            << kavro_last_error();
        return handle;
    }
    std::int64_t count(const std::string& table) {
        const Value n = value("SELECT COUNT(*) FROM " + table);
        return n.isInteger() ? n.asInteger() : static_cast<std::int64_t>(n.asFloat());
    }
    // kavro.seq holds the numbers 1..rows.
    void makeSequence(int rows) {
        const std::string sql =
            "CREATE TABLE kavro.seq (n INTEGER); WITH RECURSIVE c(x) AS "
            "(SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
            std::to_string(rows) + ") INSERT INTO kavro.seq SELECT x FROM c;";
        ASSERT_EQ(sqlite3_exec(db().impl().db(), sql.c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST_F(SharedHandle, CatalogueStaysClosedWhileAnotherThreadRunsStatements) {
    exec("CREATE TABLE kavro.stolen (name VARCHAR2(100), hash VARCHAR2(400))");
    kavro_db* handle = openHandle();
    ASSERT_NE(handle, nullptr);
    const char* theft = "insert into kavro.stolen select name, hash from main.\"KAVRO$USERS\"";
    ASSERT_EQ(kavro_exec(handle, theft), -1);
    const std::string refusal = kavro_last_error();
    ASSERT_TRUE(startsWith(refusal, "ORA-")) << refusal;

    constexpr int kSelects = 3000;
    constexpr int kThefts = 400;
    std::latch start(2);
    std::atomic<int> selectFailures = 0;
    std::vector<std::string> theftOutcomes;
    std::thread selecting([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kSelects; ++i) {
            if (kavro_exec(handle, "select 1 from dual") != 0) {
                ++selectFailures;
            }
        }
    });
    std::thread stealing([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kThefts; ++i) {
            theftOutcomes.push_back(kavro_exec(handle, theft) == 0 ? "succeeded"
                                                                   : kavro_last_error());
        }
    });
    selecting.join();
    stealing.join();

    EXPECT_EQ(selectFailures, 0);
    ASSERT_EQ(theftOutcomes.size(), static_cast<std::size_t>(kThefts));
    for (const auto& outcome : theftOutcomes) {
        ASSERT_EQ(outcome, refusal);
    }
    EXPECT_EQ(kavro_close(handle), 0);
    EXPECT_EQ(count("kavro.stolen"), 0);
}

// Stands inside a statement until the test lets it go, so that a close can come in meanwhile.
struct PausePoint {
    std::promise<void> entered;
    std::shared_future<void> release;
    std::atomic<bool> finished = false;

    static void call(sqlite3_context* context, int, sqlite3_value**) {
        auto& self = *static_cast<PausePoint*>(sqlite3_user_data(context));
        self.entered.set_value();
        self.release.wait();
        self.finished = true;
        sqlite3_result_int(context, 1);
    }
};

TEST_F(SharedHandle, CloseWaitsForTheCallInProgressAndRefusesLaterOnes) {
    kavro_db* handle = openHandle();
    ASSERT_NE(handle, nullptr);
    std::promise<void> release;
    PausePoint pause{{}, release.get_future().share()};
    // Registered under the name of a function Oracle has: the engine calls no other.
    ASSERT_EQ(sqlite3_create_function(engine::connectionFromHandle(handle).impl().db(), "ABS", 1,
                                      SQLITE_UTF8, &pause, &PausePoint::call, nullptr, nullptr),
              SQLITE_OK);

    auto running = std::async(std::launch::async,
                              [&] { return kavro_exec(handle, "select abs(1) from dual"); });
    pause.entered.get_future().wait();
    auto closing = std::async(std::launch::async, [&] {
        const int rc = kavro_close(handle);
        // Only what the call did before the close returned counts.
        return std::pair(rc, pause.finished.load());
    });
    release.set_value();

    EXPECT_EQ(running.get(), 0) << kavro_last_error();
    const auto [closed, callFinishedFirst] = closing.get();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(callFinishedFirst);
    EXPECT_EQ(kavro_exec(handle, "select 1 from dual"), -1);
    EXPECT_TRUE(startsWith(kavro_last_error(), "ORA-01012")) << kavro_last_error();
}

// Tells the test, on its first row, that the statement it sits in is running.
struct RunningSignal {
    std::promise<void> running;
    std::atomic<bool> told = false;

    static void call(sqlite3_context* context, int, sqlite3_value**) {
        auto& self = *static_cast<RunningSignal*>(sqlite3_user_data(context));
        if (!self.told.exchange(true)) {
            self.running.set_value();
        }
        sqlite3_result_int(context, 1);
    }
};

TEST_F(SharedHandle, CancelStopsTheCallInProgressWithoutWaitingForIt) {
    kavro_db* handle = openHandle();
    ASSERT_NE(handle, nullptr);
    RunningSignal signal;
    // Registered under the name of a function Oracle has: the engine calls no other.
    ASSERT_EQ(sqlite3_create_function(engine::connectionFromHandle(handle).impl().db(), "ABS", 1,
                                      SQLITE_UTF8, &signal, &RunningSignal::call, nullptr, nullptr),
              SQLITE_OK);
    // A recursive WITH without an end: only the cancel stops it.
    auto endless = std::async(std::launch::async, [&] {
        const int rc = kavro_exec(handle,
                                  "with r (n) as (select 1 from dual union all select n + 1 from "
                                  "r where abs(n) = 1) select count(*) from r");
        return rc == 0 ? std::string("finished") : std::string(kavro_last_error());
    });
    signal.running.get_future().wait();
    EXPECT_EQ(kavro_cancel(handle), 0) << kavro_last_error();
    const std::string outcome = endless.get();
    EXPECT_TRUE(startsWith(outcome, "ORA-01013: user requested cancel")) << outcome;

    // The handle goes on; a cancel with nothing running does nothing, now or to the next call.
    EXPECT_EQ(kavro_exec(handle, "select 1 from dual"), 0) << kavro_last_error();
    EXPECT_EQ(kavro_cancel(handle), 0) << kavro_last_error();
    EXPECT_EQ(kavro_exec(handle, "select 2 from dual"), 0) << kavro_last_error();
    EXPECT_EQ(kavro_close(handle), 0);
    EXPECT_EQ(kavro_cancel(handle), -1);
    EXPECT_TRUE(startsWith(kavro_last_error(), "ORA-01012")) << kavro_last_error();
}

// Writers race a close: every write that reported success is in the database, every other one
// failed as not logged on, and nothing in between.
TEST_F(SharedHandle, WritesRacingACloseEitherLandWholeOrAreRefused) {
    exec("CREATE TABLE kavro.log (writer NUMBER, n NUMBER)");
    makeSequence(50);
    constexpr int kWriters = 3;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        exec("DELETE FROM kavro.log");
        kavro_db* handle = openHandle();
        ASSERT_NE(handle, nullptr);
        std::latch started(kWriters + 1);
        std::atomic<int> succeeded = 0;
        std::vector<std::string> failures(kWriters);
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                const std::string insert = "INSERT INTO kavro.log (writer, n) SELECT " +
                                           std::to_string(w) + ", n FROM kavro.seq";
                started.arrive_and_wait();
                for (int i = 0; i < 200; ++i) {
                    if (kavro_exec(handle, insert.c_str()) != 0) {
                        failures[w] = kavro_last_error();
                        return;
                    }
                    ++succeeded;
                }
            });
        }
        started.arrive_and_wait();
        EXPECT_EQ(kavro_close(handle), 0) << kavro_last_error();
        for (auto& writer : writers) {
            writer.join();
        }
        for (const auto& failure : failures) {
            EXPECT_TRUE(failure.empty() || startsWith(failure, "ORA-01012")) << failure;
        }
        EXPECT_EQ(count("kavro.log"), succeeded * 50);
    }
}

// The C++ interface shares the same rule: cursors fetched on one thread while another closes the
// connection either read their row or fail as not logged on, and leave cleanly either way.
TEST_F(SharedHandle, CursorsAndTransactionsOutliveTheirConnectionSafely) {
    makeSequence(2000);
    Connection& shared = open(admin_, password_);
    Cursor cursor(shared, "SELECT n FROM kavro.seq ORDER BY n");
    cursor.execute();
    std::latch started(2);
    std::string fetchFailure;
    int fetched = 0;
    std::thread reader([&] {
        started.arrive_and_wait();
        try {
            while (cursor.fetch()) {
                const Value n = cursor.value(0);
                ASSERT_EQ(n.isInteger() ? n.asInteger() : n.asFloat(), ++fetched);
            }
        } catch (const engine::Error& e) {
            fetchFailure = e.what();
        }
    });
    std::optional<engine::Transaction> transaction(std::in_place, shared);
    shared.execute("INSERT INTO kavro.seq (n) VALUES (0)");
    started.arrive_and_wait();
    engine::closeDatabase(shared);
    reader.join();
    EXPECT_TRUE(fetched == 2000 || startsWith(fetchFailure, "ORA-01012")) << fetchFailure;

    const auto late = failureOf([&] { transaction->commit(); });
    EXPECT_EQ(late.code, 1012) << late.message;
    transaction.reset();  // nothing left to roll back, and nothing to crash on
    EXPECT_EQ(count("kavro.seq WHERE n = 0"), 0);
}

}  // namespace
}  // namespace kavro::engine_tests
