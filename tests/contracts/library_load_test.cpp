// The whole library's load and unload: the contracts are registered and the field map built
// before the start-up routine, and both go at unload, twice over in one process.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "contracts/UDeDadosParaJSON.h"
#include "contracts/contract_unit.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soap_runtime.h"
#include "plugin/library.h"

namespace kavro::contracts::test {
namespace {

// Runs load, checks and unload twice in one process against the same program directory. Each round
// starts by requiring the SOAP run time to be down, so the first unload must return everything to
// the starting state.
TEST(LibraryLoad, RegistersAtLoadAndReleasesAtUnloadTwice) {
    QTemporaryDir programDir;
    std::size_t firstInvCalls = 0;
    std::size_t firstRemCalls = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(platform::soap::RuntimeInitialized());
        plugin::LoadLibrary(programDir.path());
        ASSERT_TRUE(platform::soap::RuntimeInitialized());
        EXPECT_EQ(platform::soap::InvRegistry().Interfaces().size(), 16u);
        ASSERT_NE(MapaTitulo(), nullptr);
        EXPECT_EQ(TDeDadosParaJSON::LiveCount(), 96);
        // Round 0 records how many registration calls one load leaves in each registry. Round 1
        // must show the same numbers, so unloading clears the logs and reloading repeats every
        // registration instead of adding to or skipping any.
        if (round == 0) {
            firstInvCalls = platform::soap::InvRegistry().Calls().size();
            firstRemCalls = platform::soap::RemClassRegistry().Calls().size();
        } else {
            EXPECT_EQ(platform::soap::InvRegistry().Calls().size(), firstInvCalls);
            EXPECT_EQ(platform::soap::RemClassRegistry().Calls().size(), firstRemCalls);
        }
        // LibExit runs before UnloadLibrary. Afterwards no field-map entry, remotable object or
        // loaded catalogue may remain.
        plugin::LibExit();
        plugin::UnloadLibrary();
        EXPECT_FALSE(platform::soap::RuntimeInitialized());
        EXPECT_EQ(MapaTitulo(), nullptr);
        EXPECT_EQ(TDeDadosParaJSON::LiveCount(), 0);
        EXPECT_EQ(platform::soap::TRemotable::LiveCount(), 0);
        EXPECT_EQ(FindContractUnit(QStringLiteral("WSCargas"))->Loaded(), nullptr);
    }
}

}  // namespace
}  // namespace kavro::contracts::test
