// Load, LibExit and unload: the global instances, their owner and order, the grid kit's run time.
#include <QPointer>

#include "errors/U_Erro.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/core/format_settings.h"
#include "platform/ui/grid_kit.h"
#include "plugin_test_support.h"

namespace kavro::plugin::test {
namespace {

using platform::Application;

class LifecycleTest : public LibraryTest {
  protected:
    // The global instances in the order the start-up routine makes them.
    static std::vector<QObject*> Globals() {
        // The global pointers are read at each call, so the list reflects their values at that
        // moment.
        return {lookup::F_PesquisaGlobal,
                lookup::F_PesquisaGlobal2,
                lookup::F_PesquisaGlobal5,
                lookup::F_PesquisaGlobal5Report,
                F_Erro,
                DataModule_Library};
    }
};

TEST_F(LifecycleTest, StartUpMakesTheGlobalInstancesOwnedByTheApplication) {
    // Made in the order of the start-up routine: the four lookup dialogs, the error dialog, the
    // data module, each owned by the application object and hidden.
    const QObjectList children = Application().Owner()->children();
    // Starting at -1 lets the first global sit at any index; each later global must come after the
    // one before it among the owner's children, which is the order they were given that owner.
    qsizetype previous = -1;
    for (QObject* global : Globals()) {
        ASSERT_NE(global, nullptr);
        EXPECT_EQ(global->parent(), Application().Owner()) << global->objectName().toStdString();
        // Globals that are not widgets skip the visibility check.
        if (auto* window = qobject_cast<QWidget*>(global)) {
            EXPECT_FALSE(window->isVisible()) << global->objectName().toStdString();
        }
        EXPECT_GT(children.indexOf(global), previous) << global->objectName().toStdString();
        previous = children.indexOf(global);
    }
    // Checks the object names of three of the four lookup dialogs.
    EXPECT_EQ(QStringList({lookup::F_PesquisaGlobal->objectName(),
                           lookup::F_PesquisaGlobal2->objectName(),
                           lookup::F_PesquisaGlobal5Report->objectName()}),
              QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5Report"}));
    // Start-up also sets the global short date format and initialises the grid kit's run time.
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_TRUE(platform::GridKit::Runtime().Initialized());
}

TEST_F(LifecycleTest, DataModuleStartsWithItsDesignTimeState) {
    platform::TDatabase& db = database();
    EXPECT_EQ(db.objectName(), QStringLiteral("Database1"));
    EXPECT_EQ(db.DatabaseName(), QStringLiteral("Data_Base"));
    EXPECT_EQ(db.DriverName(), QStringLiteral("ORACLE"));
    EXPECT_FALSE(db.LoginPrompt());
    EXPECT_FALSE(db.Connected());
    // Collects the parameter names by index, in their stored order.
    const QStringList names = [&] {
        QStringList out;
        for (int i = 0; i < db.Params().Count(); ++i) {
            out << db.Params().Names(i);
        }
        return out;
    }();
    // 21 names, starting with SERVER NAME and ending with DEFAULT COMPANY, whose value is 1.
    EXPECT_EQ(names.size(), 21);
    EXPECT_EQ(names.first(), QStringLiteral("SERVER NAME"));
    EXPECT_EQ(names.last(), QStringLiteral("DEFAULT COMPANY"));
    EXPECT_EQ(db.Params().Values(QStringLiteral("SQLPASSTHRU MODE")),
              QStringLiteral("SHARED AUTOCOMMIT"));
    EXPECT_EQ(db.Params().Values(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    // Language 1 is Portuguese, and the localizer starts inactive.
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->LanguageName(),
              QStringLiteral("Portuguese"));
    EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
}

TEST_F(LifecycleTest, DevelopmentSettingsFillTheDesignTimeParameters) {
    // Unloading first means the next Load runs start-up again and reads the variables set below.
    UnloadLibrary();
    ScopedEnv server("KAVRO_DEV_SERVER", "/srv/kavro-dev");
    ScopedEnv user("KAVRO_DEV_USER", "DESENV");
    // The password is random, so a match cannot come from a fixed design-time value.
    ScopedEnv password("KAVRO_DEV_PASSWORD", kavro::test::randomText(12));
    Load();
    EXPECT_EQ(database().Params().Values(QStringLiteral("SERVER NAME")),
              QStringLiteral("/srv/kavro-dev"));
    EXPECT_EQ(database().Params().Values(QStringLiteral("USER NAME")), QStringLiteral("DESENV"));
    // Compared with the variable read back from the environment, which is the random text set
    // above.
    EXPECT_EQ(database().Params().Values(QStringLiteral("PASSWORD")),
              qEnvironmentVariable("KAVRO_DEV_PASSWORD"));
}

TEST_F(LifecycleTest, LibExitFreesTheInstancesAndIsHarmlessTwice) {
    // These QPointers become null when their objects are destroyed, so they still say whether the
    // objects are gone after the globals are reset.
    QPointer<errors::TF_Erro> erro = F_Erro;
    QPointer<QObject> module = DataModule_Library;
    // Freed in the order they were made.
    QStringList expected;
    QStringList freed;
    for (QObject* global : Globals()) {
        const QString name = global->objectName();
        expected.append(name);
        // Each destroyed signal appends its name, so the list records the order in which the
        // objects were freed; `freed` stays alive through LibExit.
        QObject::connect(global, &QObject::destroyed, [&freed, name] { freed.append(name); });
    }
    LibExit();
    EXPECT_EQ(freed, expected);
    EXPECT_EQ(lookup::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(lookup::F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(lookup::F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(lookup::F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(erro.isNull());
    EXPECT_TRUE(module.isNull());
    EXPECT_TRUE(platform::GridKit::Runtime().Finalized());
    // A second LibExit, with every global already null, must not throw, and F_Erro stays null.
    LibExit();
    EXPECT_EQ(F_Erro, nullptr);
}

TEST_F(LifecycleTest, EntryPointsAfterLibExitFailClearly) {
    LibExit();
    // After LibExit an entry point throws std::logic_error instead of using freed globals.
    EXPECT_THROW(DBSync(db().handle()), std::logic_error);
}

}  // namespace
}  // namespace kavro::plugin::test
