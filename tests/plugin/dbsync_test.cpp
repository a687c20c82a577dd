// DBSync: adopting the host's connection, consuming the hand-over rows, choosing the language.
#include <QPlainTextEdit>

#include "errors/U_Erro.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/ui/buttons.h"
#include "plugin_test_support.h"
#include "support/both_drivers.h"

namespace kavro::plugin::test {
namespace {

// On both drivers: the hand-over rows of a server database behave as an embedded database's.
class DBSyncTest : public LibraryTest, public ::testing::WithParamInterface<kavro::test::Driver> {
  protected:
    DBSyncTest() : LibraryTest(kavro::test::Content::Empty, GetParam()) {}
    QStringList paramLines() { return database().Params().Lines(); }
    int language() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
    engine::Value sessionRowsLeft() {
        return db().scalar("select count(*) from kavro.kavro_session where name like '*BDE*%'");
    }
};

TEST_P(DBSyncTest, HandOverRowsBecomeTheParameterListInOrderAndAreDeleted) {
    // Written out of order: n_value decides.
    db().addSessionRow("*BDE*DEFAULT COMPANY", std::string("5"), 2);
    db().addSessionRow("*BDE*LANGUAGE", std::string("2"), 1);
    db().addSessionRow("OTHER HOST ROW", std::string("kept"), 3);
    DBSync(db().handle());
    EXPECT_EQ(paramLines(), (QStringList{"LANGUAGE=2", "DEFAULT COMPANY=5"}));
    EXPECT_EQ(language(), 2);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->LanguageName(), QStringLiteral("Spanish"));
    EXPECT_EQ(sessionRowsLeft(), engine::Value(0.0));
    EXPECT_EQ(db().scalar("select count(*) from kavro.kavro_session"), engine::Value(1.0));
    // The component now works on the host's connection.
    EXPECT_TRUE(database().Connected());
    EXPECT_EQ(database().Handle(), db().handle());
}

TEST_P(DBSyncTest, OddHandOverRowsAreReadAsTheHostWroteThem) {
    struct Case {
        std::string name;
        std::optional<std::string> value;
        QString line;
    };
    const Case cases[] = {
        {"*BDE*A*BDE*B", std::string("x"), "AB=x"},        // every marker goes, not only the first
        {"*BDE*NULL VALUE", std::nullopt, "NULL VALUE="},  // a Null value is empty text
        {"*BDE*lower*bde*case", std::string("1"), "lower*bde*case=1"},  // the marker's case counts
    };
    double order = 0;
    for (const Case& c : cases) {
        db().addSessionRow(c.name, c.value, ++order);
    }
    // The asterisks of the pattern are ordinary characters: a row that only looks alike stays.
    db().addSessionRow("xBDE*LANGUAGE", std::string("3"), ++order);
    DBSync(db().handle());
    QStringList expected;
    for (const Case& c : cases) {
        expected << c.line;
    }
    EXPECT_EQ(paramLines(), expected);
    EXPECT_EQ(db().scalar("select count(*) from kavro.kavro_session"), engine::Value(1.0));
}

TEST_P(DBSyncTest, LanguageComesFromTheHandOverOrIsPortuguese) {
    struct Case {
        std::optional<std::string> value;  // nullopt: no LANGUAGE row
        int language;
        QString name;
    };
    const Case cases[] = {
        {std::nullopt, 1, "Portuguese"},
        {std::string("3"), 3, "English"},
        {std::string("abc"), 1, "Portuguese"},
        {std::string("2.5"), 1, "Portuguese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("<none>"));
        // Leave the dispatcher on another language first, so "stays at 1" is not a no-op.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(2);
        if (c.value) {
            db().addSessionRow("*BDE*LANGUAGE", c.value, 1);
        }
        DBSync(db().handle());
        EXPECT_EQ(language(), c.language);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->LanguageName(), c.name);
    }
}

TEST_P(DBSyncTest, NoHandOverRowsLeaveAnEmptyParameterList) {
    DBSync(db().handle());
    EXPECT_TRUE(paramLines().isEmpty());
    EXPECT_EQ(language(), 1);
}

TEST_P(DBSyncTest, EachCallConsumesOnlyWhatTheHostWroteSinceTheLast) {
    db().addSessionRow("*BDE*LANGUAGE", std::string("3"), 1);
    DBSync(db().handle());
    EXPECT_EQ(paramLines(), QStringList{"LANGUAGE=3"});
    DBSync(db().handle());
    EXPECT_TRUE(paramLines().isEmpty());
    EXPECT_EQ(language(), 1);
}

TEST_P(DBSyncTest, InstallsTheErrorDialogAsExceptionHandlerAndMakesTheMainWindow) {
    DBSync(db().handle());
    EXPECT_NE(platform::Application().MainWindow(), nullptr);
    ASSERT_TRUE(platform::Application().OnException);
    // The error dialog shows the text (the database knows no readable message for it).
    QString shown;
    script().ExpectModal(QStringLiteral("F_Erro"), [&shown](QWidget&) {
        shown = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    platform::Application().Invoke(nullptr, [] { throw std::runtime_error("boom"); });
    EXPECT_EQ(shown, QStringLiteral("boom"));
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_P(DBSyncTest, BadHandlesFailAndLeaveTheComponentClosed) {
    auto other = engine::Session::create("Other");
    engine::Connection& foreign = db().open(db().user(), db().password(), *other);
    int notAHandle = 0;
    struct Case {
        const void* handle;
        std::string message;  // empty: any message
    };
    const Case cases[] = {
        {foreign.handle(), "Database handle owned by a different session"},
        {nullptr, ""},
        {&notAHandle, ""},
    };
    for (const Case& c : cases) {
        try {
            DBSync(c.handle);
            ADD_FAILURE() << "DBSync accepted a bad handle";
        } catch (const std::exception& e) {
            if (!c.message.empty()) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
        EXPECT_FALSE(database().Connected());
    }
}

TEST_P(DBSyncTest, AFailedHandOverKeepsTheHandleAndTheParameterList) {
    const QStringList before = paramLines();
    db().execute("drop table kavro.kavro_session");
    EXPECT_THROW(DBSync(db().handle()), std::exception);
    EXPECT_TRUE(database().Connected());
    EXPECT_EQ(database().Handle(), db().handle());
    EXPECT_EQ(paramLines(), before);
}

KAVRO_ON_BOTH_DRIVERS(DBSyncTest);

}  // namespace
}  // namespace kavro::plugin::test
