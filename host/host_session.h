// The host's side of the session hand-over: its connection to the host database and the
// parameter rows it writes for the plug-in to read.
#pragma once

#include <QString>

#include <utility>
#include <vector>

struct kavro_db;

namespace kavro::host {

class HostConnection {
  public:
    // Opens `dir` as `user`; throws std::runtime_error with the engine's message.
    HostConnection(const QString& dir, const QString& user, const QString& password);
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    kavro_db* handle() const { return db_; }

    // Writes one hand-over row per parameter ("*BDE*" + name, value, order). Passwords are never
    // handed over: the plug-in borrows this open connection instead.
    void writeHandOver(const std::vector<std::pair<QString, QString>>& parameters);
    // Makes `company` the session's company, as the business host does at log-in: the plug-in
    // borrows this session, company and all (its report prints that company's logo).
    void setCompany(int company);

  private:
    kavro_db* db_ = nullptr;
};

}  // namespace kavro::host
