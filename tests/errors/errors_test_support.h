// The library loaded over the demo database and synchronised with a connection of a user who
// holds what the demo user holds (not the administrator), so that privileges can be taken away
// and given back on the administrator's connection while the library runs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/demo_helpers.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "plugin/library.h"
#include "plugin/plugin_test_support.h"
#include "reports/shipping_test_support.h"

namespace kavro::errors::test {

class ErrorsTest : public plugin::test::LibraryTest {
  protected:
    ErrorsTest() : LibraryTest(kavro::test::Content::Demo) {}

    void SetUp() override {
        LibraryTest::SetUp();
        password_ = db().addUser("CONTADOR");
        for (int company = 1; company <= 4; ++company) {
            db().allowCompany(company, "CONTADOR");
        }
        user_ = &db().open("CONTADOR", password_);
        plugin::DBSync(user_->handle());
    }

    TF_Erro& Erro() { return *plugin::F_Erro; }
    // The connection the library works on.
    engine::Connection& User() { return *user_; }
    const std::string& Password() const { return password_; }

    // An exception with `message` leaving a handler of `sender`, as a click would raise it.
    static void Raise(const std::string& message, QObject* sender = nullptr) {
        EXPECT_FALSE(platform::Application().Invoke(
            sender, [&message] { throw std::runtime_error(message); }));
    }

    // The next thing shown is the plain box of a failure of the dialog itself while it handled
    // `technical`: both texts in one message.
    void ExpectHandlerFailure(const std::string& technical, const QString& failure) {
        script().ExpectMessageBox(QString::fromStdString(technical) +
                                      QStringLiteral("\n\n(O erro não pôde ser tratado: ") +
                                      failure + QLatin1Char(')'),
                                  platform::TModalResult::mrOk);
    }

    // The next modal window is the error dialog: `check` sees it, then it is closed with "&OK".
    void ExpectErrorDialog(const std::function<void(TF_Erro&)>& check = {}) {
        script().ExpectModal(QStringLiteral("F_Erro"), [this, check](QWidget&) {
            EXPECT_TRUE(Erro().isVisible());
            if (check) {
                check(Erro());
            }
            Erro().SpeedButton1->click();
        });
    }

    // The first column of the first row of a query on `connection`, as a number.
    static double Count(engine::Connection& connection, const std::string& sql) {
        const kavro::test::Table table = kavro::test::TestDatabase::selectOn(connection, sql);
        EXPECT_EQ(table.rows.size(), 1u);
        return table.rows.empty() ? -1 : kavro::test::numberOf(table.rows[0][0]);
    }
    // The inconsistencies recorded on `connection` (the table's rows are per connection).
    static double Inconsistencies(engine::Connection& connection) {
        return Count(connection, "select count(*) from kavro_fis.inconsistencia_contabilizacao");
    }

    // The database's own readable message for an error code.
    QString Readable(const std::string& code) {
        return QString::fromStdString(
            db().scalar("select mensagem from kavro.mensagem_erro where codigo_erro = :c",
                        {{"c", engine::Value(code)}})
                .asText());
    }
    // The session's company on the library's connection.
    void SetCompany(double company) {
        User().execute("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:e); END;",
                       {{"e", engine::Value(company)}});
    }

    // Frees what was released (deferred deletes).
    static void FlushReleases() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

  private:
    std::string password_;
    engine::Connection* user_ = nullptr;
};

}  // namespace kavro::errors::test
