// The application's error dialog: every exception that leaves a handler of the library's windows
// ends here once DBSync has installed it as the application's exception event. An ordinary error
// is shown as the readable message the host database gives for it, in a small borderless dialog
// from which the technical text can be copied; an error of the host's on-line accounting has the
// database record its inconsistencies and lists them in the inconsistencies report instead.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <stdexcept>

#include "platform/ui/form.h"

class QLabel;
class QPlainTextEdit;

namespace kavro::platform {
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace kavro::platform

namespace kavro::errors {

// Raised when Translate fails itself: its text holds the technical text of the error being
// handled and the failure, so the application's last-resort box shows both in one message.
class ETranslateFailure : public std::runtime_error {
  public:
    ETranslateFailure(const QString& technical, const std::exception& failure);
};

class TF_Erro : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_Erro(QWidget* owner);

    // The message of the last ordinary error handled, as the exception carried it.
    QString sMensagemTecnica;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    platform::TSpeedButton* SpeedButton1;
    platform::TPopupMenu* PopupMenu1;
    platform::TMenuItem* Copiarinformaestcnicas1;
    platform::TMenuItem* Fechar1;

    // Shows an exception: the accounting case when its message holds "CTB_ONLINE" (exact case),
    // otherwise the readable message in the dialog, returning once the user closed it. A failure
    // of its own database work leaves it; the accounting case clears the recorded
    // inconsistencies however the report ends, once they were recorded.
    void Translate(QObject* Sender, const std::exception& E);
    // The exception event as DBSync installs it: Translate, whose own failure leaves it as an
    // ETranslateFailure.
    void TranslateEvent(QObject* Sender, const std::exception& E);

    // Closes the dialog as confirmed ("&OK" and the menu's "Fechar").
    virtual void SpeedButton1Click(QObject* Sender);
    // Puts the shown and the technical message on the clipboard.
    virtual void Copiarinformaestcnicas1Click(QObject* Sender);

    // The clipboard text of the copy command for the dialog's present texts.
    QString TechnicalReport() const;

    // The statements the dialog sends, as sent.
    static QString ReadableMessageSql();
    static QString RecordInconsistenciesSql();
    static QString ClearInconsistenciesSql();

  private:
    void TranslateAccounting();
    void TranslateOrdinary(QObject* Sender, const QString& message);
    // The database's readable message for an error text; the technical text itself when the
    // database has none.
    QString ReadableMessage(const QString& message);
    void ShowOver(QObject* Sender);
};

}  // namespace kavro::errors
