// A loaded library over a fresh host database: the start-up routine has run, message boxes and
// modal windows are answered by a script, and the host's connection is at hand for DBSync.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/lang/localizer.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog_script.h"
#include "plugin/library.h"
#include "session/U_Datamodule_Library.h"
#include "support/test_database.h"

namespace kavro::plugin::test {

using session::DataModule_Library;
using session::TDataModule_Library;

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            saved_ = qgetenv(name).toStdString();
        }
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            qputenv(name_, QByteArray::fromStdString(*saved_));
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

class LibraryTest : public ::testing::Test {
  protected:
    explicit LibraryTest(kavro::test::Content content = kavro::test::Content::Empty,
                         kavro::test::Driver driver = kavro::test::Driver::Embedded)
        : db_(content, driver) {}

    void SetUp() override { Load(); }
    void TearDown() override {
        script_.reset();
        UnloadLibrary();
    }

    // Loads the library with the host's program folder `programDir_` (a temporary folder the test
    // may put a translation file in).
    void Load() {
        LoadLibrary(programDir_.path());
        script_ = std::make_unique<platform::TDialogScript>(
            [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    }

    platform::TDialogScript& script() { return *script_; }
    platform::TDatabase& database() { return *DataModule_Library->Database1; }
    kavro::test::TestDatabase& db() { return db_; }

    kavro::test::TestDatabase db_;
    QTemporaryDir programDir_;
    std::unique_ptr<platform::TDialogScript> script_;
};

// The same, with the demo data in the database and DBSync already called with the host's handle.
class SyncedLibraryTest : public LibraryTest {
  protected:
    explicit SyncedLibraryTest(kavro::test::Driver driver = kavro::test::Driver::Embedded)
        : LibraryTest(kavro::test::Content::Demo, driver) {}
    void SetUp() override {
        LibraryTest::SetUp();
        DBSync(db().handle());
    }
};

}  // namespace kavro::plugin::test
