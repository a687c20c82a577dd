#include "session/U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/core/number_text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/lang/lang_dispatcher.h"
#include "platform/lang/localizer.h"
#include "platform/ui/application.h"
#include "platform/ui/grid_styles.h"
#include "platform/ui/image_list.h"
#include "session/settings.h"

namespace kavro::session {

using namespace kavro::platform;

TDataModule_Library* DataModule_Library = nullptr;

namespace {

constexpr QLatin1String kMarker("*BDE*");

// The design-time parameter list of Database1; DBSync replaces it with the host's hand-over.
QStringList DesignTimeParams() {
    return {
        QStringLiteral("SERVER NAME=") + Setting(kDevServerSetting),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + Setting(kDevUserSetting),
        QStringLiteral("PASSWORD=") + Setting(kDevPasswordSetting),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

// A query on Data_Base freed however the routine ends.
class ModuleQuery {
  public:
    explicit ModuleQuery(const QString& alias = QStringLiteral("Data_Base")) {
        query_.SetDatabaseName(alias);
    }
    TQuery* operator->() { return &query_; }

  private:
    TQuery query_;
};

QString HostProgramDir() {
    // The host's executable, not this library: the kit's translation file ships with the host.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (!target.isEmpty()) {
        return QFileInfo(target).absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner, const QString& programDir)
    : QObject(owner), programDir_(programDir.isEmpty() ? HostProgramDir() : programDir) {
    setObjectName(QStringLiteral("DataModule_Library"));

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->SetLanguageNames(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});

    Database1 = new TDatabase(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    Database1->SetLoginPrompt(false);
    Database1->Params().Assign(DesignTimeParams());
    Database1->AfterConnect = [this](TDatabase* sender) { Database1AfterConnect(sender); };

    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));

    Main_StyleRepository = new TcxStyleRepository(this);
    Main_StyleRepository->setObjectName(QStringLiteral("Main_StyleRepository"));
    BuildStyles();

    imageListVeiculos = new TImageList(this, 256, 150);
    imageListVeiculos->setObjectName(QStringLiteral("imageListVeiculos"));
    ImageListCheckListVeiculos = new TImageList(this, 256, 150);
    ImageListCheckListVeiculos->setObjectName(QStringLiteral("ImageListCheckListVeiculos"));
    ImageListPneus = new TImageList(this, 48, 70);
    ImageListPneus->setObjectName(QStringLiteral("ImageListPneus"));
}

void TDataModule_Library::BuildStyles() {
    // "Windows Standard": system colours on the grid's parts, one set for table views (Default)
    // and one for banded table views (Default2).
    struct Look {
        QColor color;
        QColor text;
        bool bold;
    };
    const QColor face(0xF0, 0xF0, 0xF0);
    const QColor window(Qt::white);
    const QColor windowText(Qt::black);
    const QColor highlight(0x00, 0x78, 0xD7);
    const QColor info(0xFF, 0xFF, 0xE1);
    const std::pair<TcxGridPart, Look> parts[] = {
        {TcxGridPart::Content, {window, windowText, false}},
        {TcxGridPart::ContentEven, {window, windowText, false}},
        {TcxGridPart::ContentOdd, {QColor(0xF7, 0xF7, 0xF7), windowText, false}},
        {TcxGridPart::Selection, {highlight, Qt::white, false}},
        {TcxGridPart::Header, {face, windowText, false}},
        {TcxGridPart::Footer, {face, windowText, false}},
        {TcxGridPart::Group, {face, windowText, true}},
        {TcxGridPart::Indicator, {face, windowText, false}},
        {TcxGridPart::Preview, {info, Qt::blue, false}},
        {TcxGridPart::BandHeader, {face, windowText, true}},
    };
    int number = 0;
    auto addStyle = [&](const Look& look) {
        TcxStyle* style = Main_StyleRepository->AddStyle(QStringLiteral("cxStyle%1").arg(++number));
        style->Color = look.color;
        style->TextColor = look.text;
        style->Font.setBold(look.bold);
        return style;
    };
    TcxGridStyleSheet* tables = Main_StyleRepository->AddStyleSheet(
        QStringLiteral("Default"), QStringLiteral("Windows Standard"));
    TcxGridStyleSheet* banded = Main_StyleRepository->AddStyleSheet(
        QStringLiteral("Default2"), QStringLiteral("Windows Standard"));
    for (const auto& [part, look] : parts) {
        if (part != TcxGridPart::BandHeader) {
            tables->SetStyle(part, addStyle(look));
        }
    }
    for (const auto& [part, look] : parts) {
        banded->SetStyle(part, addStyle(look));
    }
    // Spare styles the repository carries for forms to pick: incremental search, inactive rows
    // and highlighted values.
    addStyle({info, windowText, false});
    addStyle({face, QColor(0x80, 0x80, 0x80), false});
    addStyle({window, QColor(0x00, 0x00, 0x80), true});
}

TDataModule_Library* TDataModule_Library::Create(QObject* owner, const QString& programDir) {
    auto* module = new TDataModule_Library(owner, programDir);
    Application().Invoke(module, [module] { module->DataModuleCreate(module); });
    return module;
}

void TDataModule_Library::DataModuleCreate(QObject* Sender) {
    const QString path = QDir(programDir_).filePath(LocalizerFileName());
    if (!QFileInfo::exists(path)) {
        return;
    }
    cxLocalizer->LoadFromFile(path);
    cxLocalizer->SetLocale(1);
    cxLocalizer->SetActive(true);
}

QString TDataModule_Library::LerParametrosSessao() {
    ModuleQuery q(QStringLiteral("data_base"));
    q->SQL().Add(QStringLiteral(
        "select * from kavro.kavro_session where name like '*BDE*%' order by n_value"));
    q->Open();
    QStringList lines;
    for (q->First(); !q->Eof(); q->Next()) {
        QString name = q->FieldByName(QStringLiteral("name")).AsString();
        name.remove(kMarker, Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + q->FieldByName(QStringLiteral("c_value")).AsString();
    }
    QString result;
    for (const QString& line : lines) {
        result += line + QStringLiteral("\r\n");
    }
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("delete kavro.kavro_session where name like '*BDE*%'"));
    q->ExecSQL();
    return result;
}

void TDataModule_Library::Database1AfterConnect(TDatabase* Sender) {
    ModuleQuery q;
    // The role's password is a setting. It goes in quoted, so the setting cannot add SQL of its
    // own; the statement holding it is never shown or logged.
    q->SQL().Add(QStringLiteral("SET ROLE KAVRO_USER IDENTIFIED BY ") + QuotedRolePassword());
    q->ExecSQL();

    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("BEGIN KAVRO.SET_NLS_PARAMETERS; END;"));
    q->ExecSQL();

    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;"));
    const double empresa =
        StrToFloatDef(Sender->Params().Values(QStringLiteral("DEFAULT COMPANY")), 1);
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    ModuleQuery q;
    q->SQL().Add(QStringLiteral("BEGIN KAVRO.PKG_KAVRO.SET_EMPRESA(:empresa); END;"));
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q->ExecSQL();
}

}  // namespace kavro::session
