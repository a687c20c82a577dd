// A fresh host database per test (the shared fixture: schemas and routines, no business rows),
// with the host's connection open on it as the host would hand it over.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <exception>
#include <string>

#include "kavro/engine.h"
#include "support/test_database.h"

namespace kavro::platform::test {

// The message of what `action` throws, or "<no error>".
template <class Action>
QString ErrorOf(Action&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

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
