#include "plugin/library.h"

#include <QCoreApplication>
#include <memory>
#include <stdexcept>

#include "errors/U_Erro.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/core/date_time.h"
#include "platform/core/format_settings.h"
#include "platform/core/number_text.h"
#include "platform/db/database.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/lang/qt_translations.h"
#include "platform/ui/application.h"
#include "platform/ui/grid_kit.h"
#include "plugin/module_init.h"
#include "reports/U_RShippingDetails.h"
#include "session/U_Datamodule_Library.h"
#include "session/shared_routines.h"

namespace kavro::plugin {

using namespace kavro::platform;
using session::DataModule_Library;
using session::GetDataHoraServidor;
using session::TDataModule_Library;

errors::TF_Erro* F_Erro = nullptr;
reports::TF_RShippingDetails* F_RShippingDetails = nullptr;

QString ClockWarning() {
    return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

namespace {

// The library's own application object, from load to unload.
std::unique_ptr<TApplication>& LibraryApplication() {
    static std::unique_ptr<TApplication> application;
    return application;
}

template <class T>
void FreeGlobal(T*& global) {
    T* object = global;
    global = nullptr;
    delete object;
}

// The library's application object until LibExit releases it.
TApplication& LiveApplication() {
    if (!LibraryApplication()) {
        throw std::logic_error("The library has been released (LibExit)");
    }
    return *LibraryApplication();
}

TDataModule_Library& DataModule() {
    if (!DataModule_Library) {
        throw std::logic_error("The library has been released (LibExit)");
    }
    return *DataModule_Library;
}

void StartUp(const QString& programDir) {
    GridKit::Initialize();
    QWidget* owner = Application().Owner();
    lookup::F_PesquisaGlobal = TForm::Create<lookup::TF_PesquisaGlobal>(owner);
    lookup::F_PesquisaGlobal2 = TForm::Create<lookup::TF_PesquisaGlobal2>(owner);
    lookup::F_PesquisaGlobal5 = TForm::Create<lookup::TF_PesquisaGlobal5>(owner);
    lookup::F_PesquisaGlobal5Report = TForm::Create<lookup::TF_PesquisaGlobal5Report>(owner);
    F_Erro = TForm::Create<errors::TF_Erro>(owner);
    DataModule_Library = TDataModule_Library::Create(owner, programDir);
    GlobalFormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

}  // namespace

void LoadLibrary(const QString& programDir) {
    RunModuleInitializations();
    LibraryApplication() = std::make_unique<TApplication>();
    StartUp(programDir);
}

void UnloadLibrary() {
    std::unique_ptr<TApplication>& application = LibraryApplication();
    const bool qtGone =
        application && !application->OwnsQtApplication() && !QCoreApplication::instance();
    if (qtGone) {
        // The host's Qt application ended before the library was unloaded (a host that exits
        // without unloading it). Windows cannot be destroyed without Qt and the process is ending:
        // what the library still owns is left to it.
        lookup::F_PesquisaGlobal = nullptr;
        lookup::F_PesquisaGlobal2 = nullptr;
        lookup::F_PesquisaGlobal5 = nullptr;
        lookup::F_PesquisaGlobal5Report = nullptr;
        F_Erro = nullptr;
        DataModule_Library = nullptr;
        (void)application.release();
        GridKit::Finalize();
    } else {
        LibExit();
    }
    F_RShippingDetails = nullptr;
    RunModuleFinalizations();
}

void DBSync(const void* handle) {
    TApplication& application = LiveApplication();
    if (!application.MainWindow()) {
        application.CreateMainWindow();
    }
    application.OnException = [&application](QObject* sender, const std::exception& e) {
        if (F_Erro) {
            F_Erro->TranslateEvent(sender, e);
        } else {
            application.ShowException(e);
        }
    };
    TDatabase& database = *DataModule().Database1;
    database.CloseDataSets();
    database.Close();
    database.AttachHandle(handle);
    const QString lines = DataModule().LerParametrosSessao();
    // The parameter list may change only while the component is not connected.
    database.DetachHandle();
    database.Params().SetText(lines);
    database.AttachHandle(handle);
    const int language = StrToIntDef(database.Params().Values(QStringLiteral("LANGUAGE")), 1);
    DataModule().siLangDispatcher_Main->SetActiveLanguage(language);
    // The platform's own dialogs and buttons speak the session's language too.
    UseQtTranslations(language);
}

void Ex_F_RShippingDetails(bool modal) {
    auto* form = TForm::Create<reports::TF_RShippingDetails>(LiveApplication().Owner());
    F_RShippingDetails = form;
    const TDateTime server = GetDataHoraServidor();
    const TDateTime local = Now();
    if (!modal) {
        form->Show();
        return;
    }
    // The form is freed however the modal run ends; a failure before this point leaves it to the
    // application object.
    std::unique_ptr<reports::TF_RShippingDetails> owned(form);
    if (server - kClockTolerance > local || server + kClockTolerance < local) {
        Application().MessageBox(ClockWarning(), Application().Title(), TMsgButtons::mbOK,
                                 TMsgDlgType::mtWarning);
        return;
    }
    form->ShowModal();
}

void LibExit() {
    FreeGlobal(lookup::F_PesquisaGlobal);
    FreeGlobal(lookup::F_PesquisaGlobal2);
    FreeGlobal(lookup::F_PesquisaGlobal5);
    FreeGlobal(lookup::F_PesquisaGlobal5Report);
    FreeGlobal(F_Erro);
    FreeGlobal(DataModule_Library);
    GridKit::Finalize();
    // The rest of the library's Qt objects go now, while the host still runs: forms left open, the
    // main window, the event filter on the host's application and, for a host without Qt, the
    // QApplication made at load. Left to the library's unload, a host that exits without
    // dlclose would have them destroyed by an exit handler after Qt's plug-ins are gone.
    F_RShippingDetails = nullptr;
    LibraryApplication().reset();
}

}  // namespace kavro::plugin
