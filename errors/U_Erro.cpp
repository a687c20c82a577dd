#include "errors/U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>

#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "errors/erro_pictures.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/tool_bar.h"

namespace kavro::errors {

using namespace kavro::platform;

namespace {

// The text that marks an error of the host's on-line accounting.
const QString kAccountingMarker = QStringLiteral("CTB_ONLINE");
// An error text longer than a text parameter of SQL holds (VARCHAR2, in bytes) is looked up by its
// beginning, where the error codes stand; the dialog keeps the whole text for the copy command.
constexpr int kLookupBytes = 4000;

// The beginning of `text` that fits in `limit` bytes of UTF-8, cut between characters.
QString LeadingBytes(const QString& text, int limit) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit) {
        return text;
    }
    int end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
        --end;  // bytes[end] continues a character that does not fit
    }
    return QString::fromUtf8(bytes.constData(), end);
}

// Runs one statement without rows on its own query object.
void Execute(QObject* owner, const QString& sql) {
    TCursorGuard hourglass;
    TQuery query(owner);
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(sql);
    query.ExecSQL();
}

}  // namespace

ETranslateFailure::ETranslateFailure(const QString& technical, const std::exception& failure)
    : std::runtime_error((technical + QStringLiteral("\n\n(O erro não pôde ser tratado: %1)")
                                          .arg(QString::fromUtf8(failure.what())))
                             .toStdString()) {}

TF_Erro::TF_Erro(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    // No border and no title bar, hence no close box.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    SetPosition(TPosition::poScreenCenter);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(ErroBackgroundPicture());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    Image2->setPixmap(ErroExclamationPicture());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Read-only, yet it takes the focus from the keyboard too, so Enter reaches its menu.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, Navy());
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SetToolBarCaptionStyle(*SpeedButton1);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->AddItem(QStringLiteral("Copiarinformaestcnicas1"),
                                                  QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->AddItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                  QKeyCombination(Qt::Key_Return));
    TPopupMenu::Attach(*Memo1, PopupMenu1);

    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) {
        Copiarinformaestcnicas1Click(sender);
    };
}

QString TF_Erro::ReadableMessageSql() {
    return QStringLiteral("select kavro.pkg_erro.mensagem_erro(:1) mensagem from dual");
}

QString TF_Erro::RecordInconsistenciesSql() {
    return QStringLiteral("BEGIN") +
           QStringLiteral("  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
           QStringLiteral("END;");
}

QString TF_Erro::ClearInconsistenciesSql() {
    return QStringLiteral("BEGIN") +
           QStringLiteral("  KAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
           QStringLiteral("  DELETE KAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
           QStringLiteral("END;");
}

void TF_Erro::Translate(QObject* Sender, const std::exception& E) {
    const QString message = QString::fromUtf8(E.what());
    if (message.contains(kAccountingMarker, Qt::CaseSensitive)) {
        TranslateAccounting();
    } else {
        TranslateOrdinary(Sender, message);
    }
}

void TF_Erro::TranslateEvent(QObject* Sender, const std::exception& E) {
    try {
        Translate(Sender, E);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& failure) {
        throw ETranslateFailure(QString::fromUtf8(E.what()), failure);
    }
}

void TF_Erro::TranslateAccounting() {
    // Nothing else runs when the inconsistencies cannot be recorded.
    Execute(this, RecordInconsistenciesSql());
    std::exception_ptr failure;
    try {
        F_ProcessarContabilizacaoInconsistencia =
            TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(Application().Owner());
        TF_ProcessarContabilizacaoInconsistencia& report = *F_ProcessarContabilizacaoInconsistencia;
        report.RaiseCreationFailure();
        {
            TCursorGuard hourglass;
            report.Q_Inconsistencia->Close();
            report.Q_Inconsistencia->Open();
        }
        if (!report.Q_Inconsistencia->IsEmpty()) {
            report.ShowModal();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // However the report ended: it goes, and the recorded inconsistencies are cleared.
    if (F_ProcessarContabilizacaoInconsistencia) {
        F_ProcessarContabilizacaoInconsistencia->Release();
    }
    try {
        Execute(this, ClearInconsistenciesSql());
    } catch (...) {
        if (!failure) {
            throw;
        }
        // The report's failure is the one the user is told of.
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QString TF_Erro::ReadableMessage(const QString& message) {
    TCursorGuard hourglass;
    TQuery query(this);
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(ReadableMessageSql());
    query.ParamByName(QStringLiteral("1")).SetAsString(LeadingBytes(message, kLookupBytes));
    query.Open();
    const TField& field = query.FieldByName(QStringLiteral("mensagem"));
    // Without a message of the database's (a Null answer) the user reads the technical text.
    QString readable = field.IsNull() ? message : field.AsString();
    if (readable.trimmed().isEmpty()) {
        readable = QStringLiteral("Ocorreu um erro sem descrição.");
    }
    return readable;
}

void TF_Erro::TranslateOrdinary(QObject* Sender, const QString& message) {
    if (isVisible()) {
        // A second error while the dialog shows the first: the dialog keeps the first (and its
        // copy command the first pair); the second is shown in a box of its own over it.
        Application().MessageBox(ReadableMessage(message), Caption(), TMsgButtons::mbOK,
                                 TMsgDlgType::mtError);
        return;
    }
    sMensagemTecnica = message;
    const QString readable = ReadableMessage(message);
    Memo1->setPlainText(readable);
    ShowOver(Sender);
}

void TF_Erro::ShowOver(QObject* Sender) {
    // Transient for the window the error came from, else for the active one.
    QWidget* over = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(Sender); widget != nullptr && widget->isVisible()) {
        over = widget->window();
    }
    SetOpener(over != this ? over : nullptr);
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFocus(Qt::OtherFocusReason);
    Application().Screen().SetCursor(TCursor::crDefault);
    ShowModal();
}

void TF_Erro::SpeedButton1Click(QObject* Sender) {
    if (Modal()) {
        SetModalResult(TModalResult::mrOk);
    } else {
        Close();
    }
}

QString TF_Erro::TechnicalReport() const {
    QString shown = Memo1->toPlainText();
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), shown, QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& line : lines) {
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject* Sender) {
    QGuiApplication::clipboard()->setText(TechnicalReport());
}

}  // namespace kavro::errors
