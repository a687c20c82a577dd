// The database component: a named alias that queries use to reach one engine connection, either
// borrowed through an engine handle (the host's) or opened by the component from its parameters.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "kavro/engine.h"
#include "platform/core/strings.h"

namespace kavro::platform {

class TDataSet;
class TSession;

class TDatabase : public QObject {
    Q_OBJECT

  public:
    // objectName is the component's name ("Database1").
    explicit TDatabase(QObject* parent = nullptr);
    ~TDatabase() override;

    // The alias queries name; refused while connected or when another component has it.
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& alias);
    // "ORACLE", the only driver, served by the engine.
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& driverName);
    // NAME=VALUE lines; connecting reads SERVER NAME (the database folder), USER NAME and
    // PASSWORD. Changing the list while connected raises and leaves it as it was.
    TStrings& Params() { return params_; }
    const TStrings& Params() const { return params_; }
    // There is no login dialog: connecting with LoginPrompt set raises.
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool loginPrompt) { loginPrompt_ = loginPrompt; }
    QString SessionName() const;

    bool Connected() const { return handle_ != nullptr; }
    void SetConnected(bool connected);
    // Opens a connection from Params, then runs AfterConnect. An error from AfterConnect leaves
    // the connection open and propagates.
    void Open();
    // Closes the data sets, then the connection when the component opened it itself; a borrowed
    // connection stays open.
    void Close();

    std::function<void(TDatabase* sender)> AfterConnect;

    // The engine handle of the connection in use, null when not connected.
    const void* Handle() const { return handle_; }
    // Attaching makes the component connected on that connection without running AfterConnect.
    // A null or unknown handle raises, as does one of another engine session ("Database handle
    // owned by a different session"); either way the component stays as it was.
    void AttachHandle(const void* handle);
    // Counts as closed again; the borrowed connection stays open.
    void DetachHandle();
    // Null detaches, anything else attaches.
    void SetHandle(const void* handle);

    // The connection in use; raises when not connected or when its handle is no longer live.
    engine::Connection& Connection() const;

    int DataSetCount() const;
    TDataSet* DataSets(int index) const;
    void CloseDataSets();
    // Kept up by the data sets as they open and close.
    void AddDataSet(TDataSet* dataSet);
    void RemoveDataSet(TDataSet* dataSet);

  private:
    TSession& Session() const;
    void PruneDataSets();

    QString databaseName_;
    QString driverName_ = QStringLiteral("ORACLE");
    TStrings params_;
    bool loginPrompt_ = false;
    const void* handle_ = nullptr;
    bool ownsConnection_ = false;
    std::vector<QPointer<TDataSet>> dataSets_;
};

}  // namespace kavro::platform
