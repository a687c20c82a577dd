// The library's data module: the one database component every query reaches through the alias
// Data_Base, the language dispatcher, the grid kit's localizer and the shared visual resources.
#pragma once

#include <QObject>
#include <QString>

namespace kavro::platform {
class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;
class TcxStyleRepository;
class TImageList;
}  // namespace kavro::platform

namespace kavro::session {

class TDataModule_Library : public QObject {
    Q_OBJECT

  public:
    // The name of the grid kit's optional translation file, looked for beside the host's program.
    static QString LocalizerFileName() { return QStringLiteral("traducaodevexpress.ini"); }

    // Makes the module owned by `owner` and runs DataModuleCreate (its errors go to the
    // application's exception handling; the module is made all the same). `programDir` is the
    // folder of the host's executable; empty means the running program's.
    static TDataModule_Library* Create(QObject* owner, const QString& programDir = QString());

    platform::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    platform::TDatabase* Database1 = nullptr;
    platform::TcxLocalizer* cxLocalizer = nullptr;
    platform::TcxStyleRepository* Main_StyleRepository = nullptr;
    platform::TImageList* imageListVeiculos = nullptr;
    platform::TImageList* ImageListCheckListVeiculos = nullptr;
    platform::TImageList* ImageListPneus = nullptr;

    // Reads and deletes the host's hand-over rows over the connection Database1 holds, and returns
    // them as NAME=VALUE lines, each followed by CR LF.
    QString LerParametrosSessao();
    // Runs after Database1 has opened a connection of its own: role, NLS settings, company.
    void Database1AfterConnect(platform::TDatabase* Sender);
    void DataModuleCreate(QObject* Sender);
    // Makes codigo_empresa the session's company.
    void SetEmpresa(double codigo_empresa);

    QString ProgramDir() const { return programDir_; }

  private:
    TDataModule_Library(QObject* owner, const QString& programDir);
    void BuildStyles();

    QString programDir_;
};

// The library's one data module, made at load and freed by LibExit; owned by the application
// object.
extern TDataModule_Library* DataModule_Library;

}  // namespace kavro::session
