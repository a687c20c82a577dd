// Statements that would take gigabytes or run for ever end in their Oracle error in bounded memory,
// calls stop at the time limit KAVRO_STATEMENT_TIMEOUT, and the connection goes on working.
#include <sys/resource.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedSetting {
  public:
    ScopedSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedSetting() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The process's peak resident memory so far, in MB.
long peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// No statement of these cases may raise the process's peak memory by more than this.
constexpr long kMemoryBoundMb = 200;

// A recursive WITH without an end.
constexpr const char* kEndless =
    "with r (n) as (select 1 from dual union all select n + 1 from r) select count(*) from r";

std::string withChain(int entries) {
    std::string sql = "with t0 as (select 1 n from dual)";
    for (int i = 1; i < entries; ++i) {
        sql += ", t" + std::to_string(i) + " as (select n from t" + std::to_string(i - 1) + ")";
    }
    return sql + " select n from t" + std::to_string(entries - 1);
}

std::string caseWithBranches(int branches) {
    std::string sql = "select case";
    for (int i = 0; i < branches; ++i) {
        sql += " when dummy = '" + std::to_string(i) + "' then " + std::to_string(i);
    }
    return sql + " else -1 end from dual";
}

std::string nestedReplace() {
    std::string sql = "rpad('x', 4000, 'x')";
    for (int i = 0; i < 3; ++i) {
        sql = "replace(" + sql + ", 'x', 'xxxxxxxxxx')";
    }
    return "select length(" + sql + ") from dual";
}

struct Runaway {
    std::string name;
    std::string sql;
    int code;  // 0: any Oracle error but ORA-00600
};

std::ostream& operator<<(std::ostream& out, const Runaway& r) {
    return out << r.name;
}

class RunawayStatements : public EngineTest, public ::testing::WithParamInterface<Runaway> {};

TEST_P(RunawayStatements, EndInTheirErrorInBoundedMemory) {
    const Runaway& r = GetParam();
    const long before = peakMegabytes();
    const Failure f = failureOf([&] { query(r.sql); });
    if (r.code != 0) {
        EXPECT_EQ(f.code, r.code) << f.message;
    } else {
        EXPECT_NE(f.code, 0);
        EXPECT_NE(f.code, 600) << f.message;
    }
    EXPECT_LT(peakMegabytes() - before, kMemoryBoundMb);
    EXPECT_EQ(value("select 'still here' from dual"), Value("still here"));
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RunawayStatements,
    ::testing::Values(Runaway{"NestedReplace", nestedReplace(), 1489},
                      Runaway{"ConcatenationPastTheLimit",
                              "select rpad('x', 4000) || 'y' from dual", 1489},
                      Runaway{"RandomBlob", "select randomblob(900000000) from dual", 0},
                      Runaway{"ZeroBlob", "select zeroblob(900000000) from dual", 0},
                      Runaway{"MalformedJson", "select json('{') from dual", 0},
                      Runaway{"LongWithChain", withChain(20000), 900},
                      Runaway{"CaseOfManyBranches", caseWithBranches(100000), 939}),
    [](const auto& info) { return info.param.name; });

// A text function splits its argument into characters: one far longer than VARCHAR2 holds
// (here a bound value of 30 MB) is refused before it is split.
using HugeArguments = EngineTest;

TEST_F(HugeArguments, CharactersOfAHugeTextAreNeverSplit) {
    const long before = peakMegabytes();
    const Failure f = failureOf([&] {
        query("select instr(:b, 'x') from dual", {{"b", Value(engine::Bytes(30000000, 'a'))}});
    });
    EXPECT_EQ(f.code, 22835) << f.message;
    EXPECT_LT(peakMegabytes() - before, kMemoryBoundMb);
}

class StatementTimeout : public EngineTest {
  protected:
    // A connection opened under KAVRO_STATEMENT_TIMEOUT=`seconds`.
    Connection& openWithTimeout(const char* seconds) {
        const ScopedSetting setting("KAVRO_STATEMENT_TIMEOUT", seconds);
        return open(admin_, password_);
    }
};

TEST_F(StatementTimeout, StopsAnEndlessStatementAndTheConnectionGoesOn) {
    Connection& limited = openWithTimeout("1");
    const Failure f = failureOf([&] { scalar(limited, kEndless); });
    EXPECT_EQ(f.code, 1013) << f.message;
    EXPECT_EQ(scalar(limited, "select 2 from dual"), Value(2.0));
    // The limit is per call: the next one has its own second.
    EXPECT_EQ(failureOf([&] { scalar(limited, kEndless); }).code, 1013);
}

TEST_F(StatementTimeout, CoversAWholeBlockAndUndoesIt) {
    exec("create table kavro.t (n number)");
    Connection& limited = openWithTimeout("1");
    const std::string block =
        std::string("BEGIN INSERT INTO kavro.t (n) VALUES (1); INSERT INTO kavro.t (n) ") +
        "select count(*) from (" + kEndless + "); END;";
    const Failure f = failureOf([&] { limited.execute(block); });
    EXPECT_EQ(f.code, 1013) << f.message;
    EXPECT_EQ(scalar(limited, "select count(*) from kavro.t"), Value(0.0));
}

TEST_F(StatementTimeout, BadSettingsAreRefusedAtLogon) {
    for (const char* bad : {"abc", "-1", "1.5", " 1", "86401", "99999999999999999999"}) {
        const ScopedSetting setting("KAVRO_STATEMENT_TIMEOUT", bad);
        const Failure f = failureOf([&] { open(admin_, password_); });
        EXPECT_EQ(f.code, 2097) << bad << ": " << f.message;
        EXPECT_NE(f.message.find("KAVRO_STATEMENT_TIMEOUT"), std::string::npos) << f.message;
    }
    // 0 and empty mean no limit.
    Connection& unlimited = openWithTimeout("0");
    EXPECT_EQ(scalar(unlimited, "select 1 from dual"), Value(1.0));
}

}  // namespace
}  // namespace kavro::engine_tests
