#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include <stdexcept>

#include "host_database_fixture.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace kavro::platform {
namespace {

using test::ErrorOf;

class DatabaseTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        database_.setObjectName(QStringLiteral("Database1"));
        database_.SetDatabaseName(QStringLiteral("Data_Base"));
        database_.AfterConnect = [this](TDatabase* sender) {
            EXPECT_EQ(sender, &database_);
            ++afterConnects_;
        };
    }

    // A one-value query on `alias`.
    Variant SelectOne(const QString& alias, const QString& sql) {
        TQuery query;
        query.SetDatabaseName(alias);
        query.SQL().Add(sql);
        query.Open();
        return query.Fields(0).AsVariant();
    }

    TDatabase database_;
    int afterConnects_ = 0;
};

TEST_F(DatabaseTest, AliasResolvesWithoutRegardToCase) {
    database_.AttachHandle(Host().handle());
    for (const char* alias : {"Data_Base", "data_base", "DATA_BASE"}) {
        EXPECT_EQ(SelectOne(QString::fromLatin1(alias), QStringLiteral("select 'X' v from dual")),
                  Variant("X"))
            << alias;
    }
    EXPECT_EQ(TSession::Default().FindDatabase(QStringLiteral("dAtA_bAsE")), &database_);
    EXPECT_EQ(ErrorOf([&] {
                  SelectOne(QStringLiteral("Other_Base"), QStringLiteral("select 1 from dual"));
              }),
              QStringLiteral("Unknown database alias 'Other_Base'"));
}

TEST_F(DatabaseTest, AnAliasBelongsToOneComponent) {
    TDatabase second;
    EXPECT_THROW(second.SetDatabaseName(QStringLiteral("DATA_BASE")), EDatabaseError);
    EXPECT_EQ(second.DatabaseName(), QString());
    EXPECT_EQ(TSession::Default().FindDatabase(QStringLiteral("data_base")), &database_);
    {
        TDatabase temporary;
        temporary.SetDatabaseName(QStringLiteral("Temp_Base"));
        EXPECT_EQ(TSession::Default().FindDatabase(QStringLiteral("temp_base")), &temporary);
    }
    EXPECT_EQ(TSession::Default().FindDatabase(QStringLiteral("temp_base")), nullptr);
    EXPECT_EQ(database_.SessionName(), QStringLiteral("Default"));
    EXPECT_EQ(database_.DriverName(), QStringLiteral("ORACLE"));
    EXPECT_FALSE(database_.LoginPrompt());
}

TEST_F(DatabaseTest, ParamsCannotChangeWhileConnected) {
    database_.Params().Assign({QStringLiteral("LANGUAGE=1")});
    database_.AttachHandle(Host().handle());
    const QString error =
        ErrorOf([&] { database_.Params().SetText(QStringLiteral("LANGUAGE=2")); });
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot change Params"))) << error.toStdString();
    EXPECT_THROW(database_.Params().Add(QStringLiteral("X=1")), EDatabaseError);
    EXPECT_THROW(database_.Params().Clear(), EDatabaseError);
    EXPECT_EQ(database_.Params().Lines(), QStringList{QStringLiteral("LANGUAGE=1")});
    EXPECT_THROW(database_.SetDatabaseName(QStringLiteral("Else")), EDatabaseError);

    database_.DetachHandle();
    database_.Params().SetText(QStringLiteral("LANGUAGE=2\r\nDEFAULT COMPANY=5\r\n"));
    EXPECT_EQ(database_.Params().Lines(),
              (QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=5")}));
}

TEST_F(DatabaseTest, AttachingAHandleConnectsWithoutAfterConnect) {
    database_.AttachHandle(Host().handle());
    EXPECT_TRUE(database_.Connected());
    EXPECT_EQ(database_.Handle(), Host().handle());
    EXPECT_EQ(afterConnects_, 0);
    EXPECT_EQ(&database_.Connection(), &Host());
    // Statements run on the host's connection: its user is the one they see.
    EXPECT_EQ(SelectOne(QStringLiteral("data_base"), QStringLiteral("select user \"U\" from dual"))
                  .ToString(),
              QString::fromStdString(db_.user()));

    database_.AttachHandle(Host().handle());  // the same handle again changes nothing
    EXPECT_TRUE(database_.Connected());

    TQuery open;
    open.SetDatabaseName(QStringLiteral("Data_Base"));
    open.SQL().Add(QStringLiteral("select 1 n from dual"));
    open.Open();
    EXPECT_EQ(database_.DataSetCount(), 1);

    database_.SetHandle(nullptr);  // detach
    EXPECT_FALSE(database_.Connected());
    EXPECT_EQ(database_.Handle(), nullptr);
    EXPECT_FALSE(open.Active());  // its data sets are closed with it
    EXPECT_EQ(database_.DataSetCount(), 0);
    // The borrowed connection is still open and usable by its owner.
    EXPECT_EQ(&engine::connectionFromHandle(Host().handle()), &Host());
    EXPECT_NO_THROW(Host().execute("create table kavro.still_open (n number)"));
    EXPECT_EQ(afterConnects_, 0);
}

TEST_F(DatabaseTest, BadHandlesAreRefusedAndChangeNothing) {
    database_.AttachHandle(Host().handle());
    EXPECT_THROW(database_.AttachHandle(nullptr), EDatabaseError);
    int notAHandle = 0;
    EXPECT_THROW(database_.AttachHandle(&notAHandle), EDatabaseError);
    EXPECT_TRUE(database_.Connected());
    EXPECT_EQ(database_.Handle(), Host().handle());
}

TEST_F(DatabaseTest, AHandleOfAnotherEngineSessionIsRefused) {
    std::shared_ptr<engine::Session> other = engine::Session::create("Other");
    engine::Connection& foreign = db_.open(db_.user(), db_.password(), *other);
    database_.AttachHandle(Host().handle());
    EXPECT_EQ(ErrorOf([&] { database_.AttachHandle(foreign.handle()); }),
              QStringLiteral("Database handle owned by a different session"));
    EXPECT_EQ(database_.Handle(), Host().handle());
    database_.DetachHandle();
    EXPECT_EQ(ErrorOf([&] { database_.SetHandle(foreign.handle()); }),
              QStringLiteral("Database handle owned by a different session"));
    EXPECT_FALSE(database_.Connected());
}

TEST_F(DatabaseTest, AQueryOnAClosedDatabaseConnectsFromParamsAndRunsAfterConnect) {
    Host().execute("create table kavro.log (what varchar2(20))");
    database_.Params().Assign(ConnectParams());
    database_.AfterConnect = [this](TDatabase* sender) {
        ++afterConnects_;
        ASSERT_TRUE(sender->Connected());  // statements of the handler run on the new connection
        TQuery setup;
        setup.SetDatabaseName(QStringLiteral("Data_Base"));
        setup.SQL().Add(QStringLiteral("insert into kavro.log (what) values ('connected')"));
        setup.ExecSQL();
    };
    EXPECT_EQ(
        SelectOne(QStringLiteral("data_base"), QStringLiteral("select count(*) n from kavro.log"))
            .ToInteger(),
        1);
    EXPECT_EQ(afterConnects_, 1);
    EXPECT_TRUE(database_.Connected());
    const void* own = database_.Handle();
    EXPECT_NE(own, Host().handle());

    SelectOne(QStringLiteral("data_base"), QStringLiteral("select 1 n from dual"));
    EXPECT_EQ(afterConnects_, 1);  // connected already

    database_.Close();
    EXPECT_FALSE(database_.Connected());
    EXPECT_THROW(engine::connectionFromHandle(own), engine::Error);  // closed in the engine
}

TEST_F(DatabaseTest, AnErrorInAfterConnectLeavesTheConnectionOpen) {
    database_.Params().Assign(ConnectParams());
    database_.AfterConnect = [](TDatabase*) { throw std::runtime_error("ORA-01979: role failed"); };
    EXPECT_EQ(ErrorOf([&] { database_.Open(); }), QStringLiteral("ORA-01979: role failed"));
    EXPECT_TRUE(database_.Connected());
    EXPECT_NO_THROW(engine::connectionFromHandle(database_.Handle()));
    EXPECT_EQ(
        SelectOne(QStringLiteral("Data_Base"), QStringLiteral("select 2 n from dual")).ToInteger(),
        2);
}

TEST_F(DatabaseTest, AFailedLogonKeepsThePasswordOutOfTheMessage) {
    const std::string wrong = kavro::test::randomText(16);
    QStringList params = ConnectParams();
    params[2] = QStringLiteral("PASSWORD=") + QString::fromStdString(wrong);
    database_.Params().Assign(params);
    try {
        database_.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 1017);
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ORA-01017"))) << e.what();
        EXPECT_FALSE(e.Message().contains(QString::fromStdString(wrong)));
    }
    EXPECT_FALSE(database_.Connected());
    EXPECT_EQ(afterConnects_, 0);
}

TEST_F(DatabaseTest, ConnectingWithoutTheNeededParamsIsAClearError) {
    database_.Params().Assign({ConnectParams()[1]});
    EXPECT_EQ(ErrorOf([&] { database_.Open(); }),
              QStringLiteral("Database1: Parameter SERVER NAME is missing from Params"));
    database_.Params().Assign(ConnectParams());
    database_.SetLoginPrompt(true);
    EXPECT_THROW(database_.Open(), EDatabaseError);
    database_.SetLoginPrompt(false);
    database_.SetDriverName(QStringLiteral("INTRBASE"));
    EXPECT_EQ(ErrorOf([&] { database_.Open(); }),
              QStringLiteral("Database1: Driver 'INTRBASE' is not available"));
    EXPECT_FALSE(database_.Connected());
}

TEST_F(DatabaseTest, FreeingTheDatabaseClosesItsQueries) {
    TQuery query;
    {
        TDatabase temporary;
        temporary.SetDatabaseName(QStringLiteral("Temp_Base"));
        temporary.AttachHandle(Host().handle());
        query.SetDatabaseName(QStringLiteral("temp_base"));
        query.SQL().Add(QStringLiteral("select 1 n from dual"));
        query.Open();
        EXPECT_EQ(query.Database(), &temporary);
    }
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.Database(), nullptr);
    EXPECT_NO_THROW(engine::connectionFromHandle(Host().handle()));
}

}  // namespace
}  // namespace kavro::platform
