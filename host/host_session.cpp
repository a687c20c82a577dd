/*
 * Wraps one engine connection to the host database and writes the session hand-over rows through
 * it. Every engine failure becomes a std::runtime_error that carries kavro_last_error().
 */
#include "host_session.h"

#include <stdexcept>

#include "kavro/kavro_engine.h"

namespace kavro::host {

namespace {
[[noreturn]] void fail() {
    throw std::runtime_error(kavro_last_error());
}
}  // namespace

HostConnection::HostConnection(const QString& dir, const QString& user, const QString& password) {
    // The UTF-8 buffers must stay alive through kavro_open, which gets only their raw pointers.
    const QByteArray d = dir.toUtf8();
    const QByteArray u = user.toUtf8();
    const QByteArray p = password.toUtf8();
    if (kavro_open(d.constData(), u.constData(), p.constData(), &db_) != 0) {
        fail();
    }
}

HostConnection::~HostConnection() {
    if (db_) {
        kavro_close(db_);
    }
}

void HostConnection::writeHandOver(const std::vector<std::pair<QString, QString>>& parameters) {
    static const char* const kInsert =
        "insert into kavro.kavro_session (name, c_value, n_value) values (:name, :value, :ordem)";
    static const char* const kNames[] = {"name", "value", "ordem"};
    // The order counts from 1 across the whole list and is stored as n_value, so the rows keep the
    // caller's sequence: the second pair gets 2.
    int order = 0;
    for (const auto& [name, value] : parameters) {
        // For example, the name LANGUAGE is stored as *BDE*LANGUAGE.
        const QByteArray n = ("*BDE*" + name).toUtf8();
        const QByteArray v = value.toUtf8();
        const QByteArray o = QByteArray::number(++order);
        const char* values[] = {n.constData(), v.constData(), o.constData()};
        // A failure stops at that row, and rows already inserted are not removed here.
        if (kavro_exec_params(db_, kInsert, 3, kNames, values) != 0) {
            fail();
        }
    }
}

void HostConnection::setCompany(int company) {
    static const char* const kNames[] = {"empresa"};
    const QByteArray value = QByteArray::number(company);
    const char* values[] = {value.constData()};
    if (kavro_exec_params(db_, "BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;", 1, kNames,
                          values) != 0) {
        fail();
    }
}

}  // namespace kavro::host
