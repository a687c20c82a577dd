#include "platform/db/database.h"

#include <algorithm>
#include <utility>

#include "platform/db/database_error.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace kavro::platform {

namespace {

constexpr QLatin1String kServerName("SERVER NAME");
constexpr QLatin1String kUserName("USER NAME");
constexpr QLatin1String kPassword("PASSWORD");

}  // namespace

TDatabase::TDatabase(QObject* parent) : QObject(parent) {
    Session().AddDatabase(this);
    params_.OnChanging = [this] {
        if (Connected()) {
            DatabaseError(QStringLiteral("Cannot change Params while the database is connected"),
                          this);
        }
    };
}

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {  // a destructor cannot report it; the connection is forgotten either way
    }
    Session().RemoveDatabase(this);
}

TSession& TDatabase::Session() const {
    return TSession::Default();
}

QString TDatabase::SessionName() const {
    return Session().SessionName();
}

void TDatabase::SetDatabaseName(const QString& alias) {
    if (Connected()) {
        DatabaseError(QStringLiteral("Cannot change DatabaseName while the database is connected"),
                      this);
    }
    Session().CheckUniqueName(*this, alias);
    databaseName_ = alias;
}

void TDatabase::SetDriverName(const QString& driverName) {
    if (Connected()) {
        DatabaseError(QStringLiteral("Cannot change DriverName while the database is connected"),
                      this);
    }
    driverName_ = driverName;
}

void TDatabase::SetConnected(bool connected) {
    connected ? Open() : Close();
}

void TDatabase::Open() {
    if (Connected()) {
        return;
    }
    if (loginPrompt_) {
        DatabaseError(QStringLiteral("No login dialog is available: set LoginPrompt to false and "
                                     "give USER NAME and PASSWORD in Params"),
                      this);
    }
    if (driverName_.compare(QStringLiteral("ORACLE"), Qt::CaseInsensitive) != 0) {
        DatabaseError(QStringLiteral("Driver '%1' is not available").arg(driverName_), this);
    }
    for (const QString& name : {kServerName, kUserName}) {
        if (params_.Values(name).isEmpty()) {
            DatabaseError(QStringLiteral("Parameter %1 is missing from Params").arg(name), this);
        }
    }
    engine::Connection& connection = EngineCall([&]() -> engine::Connection& {
        return engine::openDatabase(
            params_.Values(kServerName).toStdString(), params_.Values(kUserName).toStdString(),
            params_.Values(kPassword).toStdString(), Session().EngineSession());
    });
    handle_ = connection.handle();
    ownsConnection_ = true;
    if (AfterConnect) {
        AfterConnect(this);
    }
}

void TDatabase::Close() {
    if (!Connected()) {
        return;
    }
    CloseDataSets();
    const void* handle = std::exchange(handle_, nullptr);
    if (std::exchange(ownsConnection_, false)) {
        EngineCall([&] { engine::closeDatabase(engine::connectionFromHandle(handle)); });
    }
}

void TDatabase::AttachHandle(const void* handle) {
    if (!handle) {
        DatabaseError(QStringLiteral("Cannot attach a null database handle"), this);
    }
    engine::Connection& connection =
        EngineCall([&]() -> engine::Connection& { return engine::connectionFromHandle(handle); });
    if (&connection.session() != &Session().EngineSession()) {
        throw EDatabaseError(QStringLiteral("Database handle owned by a different session"));
    }
    if (handle == handle_) {
        return;
    }
    Close();
    handle_ = handle;
}

void TDatabase::DetachHandle() {
    Close();
}

void TDatabase::SetHandle(const void* handle) {
    handle ? AttachHandle(handle) : DetachHandle();
}

engine::Connection& TDatabase::Connection() const {
    if (!Connected()) {
        DatabaseError(QStringLiteral("Database is not connected"), this);
    }
    return EngineCall(
        [&]() -> engine::Connection& { return engine::connectionFromHandle(handle_); });
}

void TDatabase::PruneDataSets() {
    dataSets_.erase(std::remove_if(dataSets_.begin(), dataSets_.end(),
                                   [](const QPointer<TDataSet>& p) { return p.isNull(); }),
                    dataSets_.end());
}

int TDatabase::DataSetCount() const {
    return int(std::count_if(dataSets_.begin(), dataSets_.end(),
                             [](const QPointer<TDataSet>& p) { return !p.isNull(); }));
}

TDataSet* TDatabase::DataSets(int index) const {
    int seen = 0;
    for (const QPointer<TDataSet>& p : dataSets_) {
        if (p && seen++ == index) {
            return p.data();
        }
    }
    return nullptr;
}

void TDatabase::CloseDataSets() {
    // Closing a data set removes it from the list; work on a copy.
    const std::vector<QPointer<TDataSet>> open = dataSets_;
    for (const QPointer<TDataSet>& dataSet : open) {
        if (dataSet) {
            dataSet->Close();
        }
    }
    PruneDataSets();
}

void TDatabase::AddDataSet(TDataSet* dataSet) {
    PruneDataSets();
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end()) {
        dataSets_.emplace_back(dataSet);
    }
}

void TDatabase::RemoveDataSet(TDataSet* dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
    PruneDataSets();
}

}  // namespace kavro::platform
