// PL/SQL blocks as a host runs them: each case a block that leaves its answer in kavro.answer (or
// fails with an ORA code), Oracle's answer and why, run on a real engine connection.
#include <atomic>
#include <sstream>
#include <thread>

#include "engine_fixture.h"
#include "plsql_block_cases.h"

namespace kavro::engine_tests {
namespace {

class PlsqlBlocks : public EngineTest {
  protected:
    PlsqlBlocks() { prepareBlockTables(db()); }

    void expectOutcomes(const std::vector<BlockCase>& cases) {
        for (const BlockCase& c : cases) {
            EXPECT_EQ(blockOutcome(db(), c), c.expected) << c.block << "  (" << c.why << ")";
        }
    }
};

TEST_F(PlsqlBlocks, VariablesAssignmentsAndTypes) {
    expectOutcomes(variableCases());
}

TEST_F(PlsqlBlocks, SelectIntoNeedsExactlyOneRow) {
    expectOutcomes(selectIntoCases());
}

TEST_F(PlsqlBlocks, ControlFlow) {
    expectOutcomes(controlFlowCases());
    EXPECT_EQ(value("select count(*) from kavro.item").asFloat(), 6.0);
}

TEST_F(PlsqlBlocks, ExceptionsAndHandlers) {
    expectOutcomes(exceptionCases());
}

TEST_F(PlsqlBlocks, ReturningIntoAndSqlStatements) {
    expectOutcomes(returningCases());
}

TEST_F(PlsqlBlocks, AnUnhandledErrorUndoesTheWholeBlock) {
    const Failure f = failureOf([&] {
        exec(
            "begin insert into kavro.answer values (1, 'a'); for i in 1..3 loop insert into "
            "kavro.answer values (i + 1, 'b'); end loop; raise_application_error(-20001, "
            "'stop'); end;");
    });
    EXPECT_EQ(f.code, 20001);
    EXPECT_NE(f.message.find("stop"), std::string::npos) << f.message;
    EXPECT_EQ(value("select count(*) from kavro.answer").asFloat(), 0.0);
}

TEST_F(PlsqlBlocks, StatementsInABlockNeedTheSameGrants) {
    const std::string clerk = "CLERK_" + randomText(6);
    const std::string password = randomText(12);
    exec("create user " + clerk + " identified by \"" + password + "\"");
    exec("grant select on kavro.item to " + clerk);
    Connection& other = open(clerk, password);
    const Failure insert = failureOf([&] {
        other.execute(
            "begin for i in 1..2 loop insert into kavro.item values (i + 50, 'x', 0); "
            "end loop; end;");
    });
    EXPECT_EQ(insert.code, 1031) << insert.message;
    const Failure read = failureOf([&] {
        other.execute("declare n number; begin select count(*) into n from kavro.answer; end;");
    });
    // A table the user holds no privilege on does not exist for it, as for the statement alone.
    EXPECT_EQ(read.code, 942) << read.message;
    other.execute("declare n number; begin select count(*) into n from kavro.item; end;");
    EXPECT_EQ(value("select count(*) from kavro.item").asFloat(), 3.0);
}

TEST_F(PlsqlBlocks, CancelStopsAnEndlessLoopEvenUnderWhenOthers) {
    std::atomic<bool> done = false;
    // A cancel made between calls is dropped, so it is asked again until the block has stopped.
    std::thread stopper([&] {
        while (!done.load()) {
            db().cancel();
            std::this_thread::yield();
        }
    });
    // The loops run no SQL that SQLite could stop: only the block's own check can.
    const Failure f = failureOf([&] {
        exec(
            "begin insert into kavro.answer values (1, 'a'); loop begin for i in 1..10 loop "
            "null; end loop; exception when others then null; end; end loop; end;");
    });
    done = true;
    stopper.join();
    EXPECT_EQ(f.code, 1013) << f.message;
    EXPECT_EQ(value("select count(*) from kavro.answer").asFloat(), 0.0);
}

}  // namespace
}  // namespace kavro::engine_tests
