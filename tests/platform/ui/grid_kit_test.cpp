// The grid kit's deferred initialisation and finalisation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/grid_kit.h"

namespace kavro::platform::test {
namespace {

// Steps run in registration order and finalisers in reverse. Calling Initialize or Finalize a
// second time runs nothing more.
TEST(GridKit, InitialisationRunsInOrderAndFinalisationInReverseEachOnce) {
    TGridKitRuntime kit;
    std::vector<std::string> log;
    for (const char* unit : {"cxGrid", "cxLocalizer", "cxStyles"}) {
        kit.RegisterInitialization([&log, unit] { log.push_back(std::string("init ") + unit); });
        kit.RegisterFinalization([&log, unit] { log.push_back(std::string("fin ") + unit); });
    }
    EXPECT_TRUE(log.empty()) << "registering runs nothing";

    kit.Initialize();
    kit.Initialize();
    EXPECT_EQ(log, (std::vector<std::string>{"init cxGrid", "init cxLocalizer", "init cxStyles"}));

    log.clear();
    kit.Finalize();
    kit.Finalize();
    EXPECT_EQ(log, (std::vector<std::string>{"fin cxStyles", "fin cxLocalizer", "fin cxGrid"}));
}

// After initialisation, registering a step runs it at once, and a later Initialize does not run it
// again.
TEST(GridKit, AStepRegisteredAfterInitialisationRunsAtOnce) {
    TGridKitRuntime kit;
    kit.Initialize();
    int runs = 0;
    kit.RegisterInitialization([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    kit.Initialize();
    EXPECT_EQ(runs, 1);
}

// The throwing step stops the run, so the third step never runs. The next Initialize does not
// retry, and the kit already reports itself initialised.
TEST(GridKit, AFailingStepStopsTheRunWhichIsNotRepeated) {
    TGridKitRuntime kit;
    std::vector<int> ran;
    kit.RegisterInitialization([&] { ran.push_back(1); });
    kit.RegisterInitialization([] { throw std::runtime_error("no styles"); });
    kit.RegisterInitialization([&] { ran.push_back(3); });
    EXPECT_THROW(kit.Initialize(), std::runtime_error);
    EXPECT_NO_THROW(kit.Initialize());
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(kit.Initialized());
}

// The static GridKit functions all act on one runtime for the process, which keeps the same
// run-once rule and ends up finalised.
TEST(GridKit, TheProcessRuntimeIsShared) {
    int inits = 0;
    int fins = 0;
    GridKit::RegisterInitialization([&] { ++inits; });
    GridKit::RegisterFinalization([&] { ++fins; });
    GridKit::Initialize();
    GridKit::Initialize();
    GridKit::Finalize();
    GridKit::Finalize();
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(GridKit::Runtime().Finalized());
}

}  // namespace
}  // namespace kavro::platform::test
