// The data module: the grid kit's translation file, the connection the component opens by itself,
// the session company.
#include <QDir>
#include <QFile>

#include "platform/db/query.h"
#include "platform/lang/localizer.h"
#include "platform/ui/application.h"
#include "plugin/plugin_test_support.h"

namespace kavro::session::test {
namespace {

using plugin::DBSync;
using plugin::test::LibraryTest;
using plugin::test::ScopedEnv;

using platform::Application;

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class DataModuleTest : public LibraryTest {
  protected:
    // A module made anew in place of the start-up one (an alias has one component at a time).
    TDataModule_Library* Remake() {
        delete std::exchange(DataModule_Library, nullptr);
        DataModule_Library = TDataModule_Library::Create(Application().Owner(), programDir_.path());
        return DataModule_Library;
    }
    QString localizerPath() const {
        return QDir(programDir_.path()).filePath(TDataModule_Library::LocalizerFileName());
    }
};

TEST_F(DataModuleTest, TranslationFileBesideTheHostProgramActivatesTheSecondLanguage) {
    WriteFile(localizerPath(),
              "[Languages]\nCount=2\nLanguage1=Portuguese\nLanguage2=English\n"
              "[Portuguese]\ncxSGridNoDataInfo=<Sem dados>\n"
              "[English]\ncxSGridNoDataInfo=<No data>\n");
    auto* module = Remake();
    EXPECT_TRUE(module->cxLocalizer->Active());
    EXPECT_EQ(module->cxLocalizer->Locale(), 1);
    EXPECT_EQ(module->cxLocalizer->Translate(QStringLiteral("cxSGridNoDataInfo"), QString()),
              QStringLiteral("<No data>"));
}

TEST_F(DataModuleTest, TranslationFileWithOneLanguageUsesThatLanguage) {
    WriteFile(localizerPath(), "[Languages]\nCount=1\nLanguage1=Portuguese\n[Portuguese]\nK=v\n");
    auto* module = Remake();
    EXPECT_TRUE(module->cxLocalizer->Active());
    EXPECT_EQ(module->cxLocalizer->Locale(), 0);
}

TEST_F(DataModuleTest, NoTranslationFileLeavesTheLocalizerInactiveWithoutAMessage) {
    // The fixture loaded the library from an empty program folder; the script saw no box.
    EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_F(DataModuleTest, MalformedTranslationFileIsShownAndTheModuleIsMadeAllTheSame) {
    WriteFile(localizerPath(), "[Languages]\nCount=1\nLanguage1=Portuguese\nnot a line\n");
    // Before DBSync the application shows the error in its plain box, naming the file.
    QString shown;
    Application().OnException = [&](QObject*, const std::exception& e) {
        shown = QString::fromUtf8(e.what());
    };
    auto* module = Remake();
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module->Database1, nullptr);
    EXPECT_FALSE(module->cxLocalizer->Active());
    EXPECT_TRUE(shown.contains(TDataModule_Library::LocalizerFileName())) << shown.toStdString();
}

// A Database1 that connects by itself from its own parameter list.
class SelfConnectTest : public LibraryTest {
  protected:
    // The session companies the cases set must be ones the user may see.
    void SetUp() override {
        LibraryTest::SetUp();
        for (int company : {1, 3, 4, 5}) {
            db().allowCompany(company);
        }
    }
    void UseOwnParameters(const QStringList& extra) {
        QStringList params{
            QStringLiteral("SERVER NAME=") + QString::fromStdString(db().folder().string()),
            QStringLiteral("USER NAME=") + QString::fromStdString(db().user()),
            QStringLiteral("PASSWORD=") + QString::fromStdString(db().password()),
        };
        database().Params().Assign(params + extra);
    }
    // The session company as the database sees it on Database1's own connection.
    engine::Value SessionCompany() {
        engine::Cursor cursor(database().Connection(),
                              "select KAVRO.PKG_KAVRO.GET_EMPRESA from dual");
        cursor.execute();
        EXPECT_TRUE(cursor.fetch());
        return cursor.value(0);
    }
    engine::Value NlsLanguage() {
        engine::Cursor cursor(database().Connection(),
                              "select value from temp.kavro_session_state where name like 'NLS%'");
        cursor.execute();
        return cursor.fetch() ? cursor.value(0) : engine::Value();
    }
};

TEST_F(SelfConnectTest, AfterConnectEnablesTheRoleSetsNlsAndTheDefaultCompany) {
    ScopedEnv role("KAVRO_ROLE_PASSWORD", db().rolePassword());
    struct Case {
        QStringList extra;
        double company;
    };
    const Case cases[] = {
        {{QStringLiteral("DEFAULT COMPANY=5")}, 5},
        {{}, 1},                                         // missing
        {{QStringLiteral("DEFAULT COMPANY=cinco")}, 1},  // not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(',').toStdString());
        database().Close();
        UseOwnParameters(c.extra);
        database().Open();
        EXPECT_EQ(SessionCompany(), engine::Value(c.company));
        EXPECT_FALSE(NlsLanguage().isNull());
    }
}

TEST_F(SelfConnectTest, WrongRolePasswordFailsTheOpenWithoutShowingIt) {
    const std::string wrong = kavro::test::randomText(29);
    ScopedEnv role("KAVRO_ROLE_PASSWORD", wrong);
    UseOwnParameters({QStringLiteral("DEFAULT COMPANY=5")});
    try {
        database().Open();
        ADD_FAILURE() << "the open succeeded with a wrong role password";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ORA-01979"), std::string::npos) << message;
        EXPECT_EQ(message.find(wrong), std::string::npos);
    }
    // The connection stays open; the later statements did not run.
    EXPECT_TRUE(database().Connected());
    EXPECT_TRUE(SessionCompany().isNull());
}

TEST_F(SelfConnectTest, AQueryOnTheAliasConnectsThroughTheParameters) {
    ScopedEnv role("KAVRO_ROLE_PASSWORD", db().rolePassword());
    UseOwnParameters({QStringLiteral("DEFAULT COMPANY=3")});
    platform::TQuery query;
    query.SetDatabaseName(QStringLiteral("data_base"));
    query.SQL().Add(QStringLiteral("select KAVRO.PKG_KAVRO.GET_EMPRESA EMPRESA from dual"));
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 3);
}

TEST_F(SelfConnectTest, AttachingTheHostHandleRunsNoConnectionEvent) {
    ScopedEnv role("KAVRO_ROLE_PASSWORD", kavro::test::randomText(29));  // would fail if run
    DBSync(db().handle());
    EXPECT_TRUE(database().Connected());
    EXPECT_TRUE(SessionCompany().isNull());
}

TEST_F(SelfConnectTest, SetEmpresaMakesTheCompanyTheSessionsOne) {
    DBSync(db().handle());
    DataModule_Library->SetEmpresa(4);
    EXPECT_EQ(db().scalar("select KAVRO.PKG_KAVRO.GET_EMPRESA from dual"), engine::Value(4.0));
}

}  // namespace
}  // namespace kavro::session::test
