// A fresh host database per test (the shared fixture: schemas and routines, no business rows),
// with the host's connection open on it as the host would hand it over.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "kavro/engine.h"
#include "support/test_database.h"

namespace kavro::platform::test {

class EngineFixture : public ::testing::Test {
  protected:
    // The parameter lines a database component needs to connect by itself.
    QStringList ConnectParams() const {
        return {QStringLiteral("SERVER NAME=") + QString::fromStdString(db_.folder().string()),
                QStringLiteral("USER NAME=") + QString::fromStdString(db_.user()),
                QStringLiteral("PASSWORD=") + QString::fromStdString(db_.password())};
    }

    engine::Connection& Host() { return db_.connection(); }
    std::string Folder() const { return db_.folder().string(); }

    kavro::test::TestDatabase db_;
};

}  // namespace kavro::platform::test
