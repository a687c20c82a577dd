// The error dialog over the real engine: the readable message of a database error raised in a
// Shipping Details handler, the copy command, the keyboard, the bad inputs, and failures of the
// dialog's own database work.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "errors_test_support.h"
#include "forms/U_Preview.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/screen.h"
#include "reports/U_RShippingDetails.h"

namespace kavro::errors::test {
namespace {

using platform::Application;
using platform::TCursor;
using platform::TModalResult;

const QString kNoPrivilege = QStringLiteral("O usuário não tem privilégio para esta operação.");
const QString kDuplicate =
    QStringLiteral("Registro já cadastrado: a operação repetiria uma chave que deve ser única.");

class ErrorDialogTest : public ErrorsTest {};

TEST_F(ErrorDialogTest, ADatabaseErrorInAShippingDetailsHandlerShowsItsReadableText) {
    QPointer<reports::TF_RShippingDetails> form =
        platform::TForm::Create<reports::TF_RShippingDetails>(Application().Owner());
    form->Show();
    form->move(20, 20);  // away from the screen's centre
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->SelectCompany(1));
    form->edInvoice->SetText(QStringLiteral("1001/2024"));

    // The administrator takes away a privilege the report's query needs.
    db().execute("REVOKE SELECT ON kavro_ven.container_produto FROM kavro_app");
    ExpectErrorDialog([&](TF_Erro& dialog) {
        // Without the privilege the table is not there for the user, as Oracle says it.
        EXPECT_EQ(dialog.Memo1->toPlainText(), Readable("ORA-00942"));
        EXPECT_TRUE(dialog.sMensagemTecnica.contains(QStringLiteral("ORA-00942")))
            << dialog.sMensagemTecnica.toStdString();
        // Transient for the form the error came from, centred on the screen as designed.
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), form->windowHandle());
        const QPoint offset =
            dialog.frameGeometry().center() - form->screen()->availableGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        EXPECT_EQ(dialog.focusWidget(), dialog.Memo1);
        EXPECT_EQ(Application().Screen().Cursor(), TCursor::crDefault);
    });
    form->B_Visualiza->click();
    EXPECT_FALSE(script().Pending());
    EXPECT_FALSE(Erro().isVisible());
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());

    // Given back, the same form previews the next invoice.
    db().execute("GRANT SELECT ON kavro_ven.container_produto TO kavro_app");
    form->edInvoice->SetText(QStringLiteral("1002/2024"));
    bool previewed = false;
    script().ExpectModal(QStringLiteral("F_Preview"), [&](QWidget& window) {
        previewed = true;
        window.close();
    });
    form->B_Visualiza->click();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(script().Boxes().empty());
    delete form.data();
}

TEST_F(ErrorDialogTest, LooksAsDesignedAndCopiesTheFivePartText) {
    ExpectErrorDialog([](TF_Erro& dialog) {
        EXPECT_EQ(dialog.size(), QSize(479, 208));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(479, 209));
        EXPECT_EQ(dialog.Image2->pixmap().size(), QSize(48, 49));
        EXPECT_EQ(dialog.Image2->geometry(), QRect(164, 14, 53, 57));
        EXPECT_EQ(dialog.Memo1->geometry(), QRect(159, 71, 305, 90));
        EXPECT_TRUE(dialog.Memo1->isReadOnly());
        EXPECT_EQ(dialog.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
        EXPECT_EQ(dialog.SpeedButton1->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(platform::TPopupMenu::Of(*dialog.Memo1), dialog.PopupMenu1);
        QGuiApplication::clipboard()->clear();
        dialog.Copiarinformaestcnicas1->trigger();
    });
    Raise("ORA-00001: unique constraint (KAVRO_VEN.PK_INVOICE) violated");
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("****** Mensagem Exibida ******\r\n") + kDuplicate +
            QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n"
                           "ORA-00001: unique constraint (KAVRO_VEN.PK_INVOICE) violated\r\n"));
}

TEST_F(ErrorDialogTest, EachOrdinaryErrorReplacesThePairAndAnAccountingOneLeavesIt) {
    ExpectErrorDialog();
    Raise("ORA-00001: first");
    // Nothing recorded: the accounting error shows nothing and keeps the first pair.
    db().execute("update kavro_fis.lancamento_contabil set situacao = 'C'");
    Raise("ORA-20100: CTB_ONLINE falhou");
    EXPECT_EQ(Erro().sMensagemTecnica, QStringLiteral("ORA-00001: first"));
    EXPECT_EQ(Erro().Memo1->toPlainText(), kDuplicate);
    ExpectErrorDialog();
    Raise("ORA-01031: second");
    EXPECT_EQ(
        Erro().TechnicalReport(),
        QStringLiteral("****** Mensagem Exibida ******\r\n") + kNoPrivilege +
            QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\nORA-01031: second\r\n"));
    // The marker counts in capitals only.
    ExpectErrorDialog([](TF_Erro& dialog) {
        EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("erro ctb_online"));
    });
    Raise("erro ctb_online");
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_F(ErrorDialogTest, EnterClosesThroughFecharAndEscDoesNothing) {
    bool escKeptItOpen = false;
    script().ExpectModal(QStringLiteral("F_Erro"), [&](QWidget&) {
        QTest::keyClick(Erro().Memo1, Qt::Key_Escape);
        escKeptItOpen = Erro().isVisible();
        QTest::keyClick(Erro().Memo1, Qt::Key_Return);
    });
    Raise("ORA-00001: x");
    EXPECT_TRUE(escKeptItOpen);
    EXPECT_FALSE(Erro().isVisible());
    EXPECT_EQ(Erro().ModalResult(), TModalResult::mrOk);
    // The memo kept its text: Enter was the menu's, not a new line.
    EXPECT_EQ(Erro().Memo1->toPlainText(), kDuplicate);
}

TEST_F(ErrorDialogTest, BadMessagesStillShowSomethingReadable) {
    const std::string huge = "ORA-01031: " + std::string(100 * 1024, 'x');
    std::string controls = "linha 1\nlinha 2\r\n\tcom \x01 controle \x1b[31m";
    struct Case {
        const char* name;
        std::string message;
        QString shown;
    };
    const Case cases[] = {
        // An empty message has no readable text (the database answers Null): a plain sentence.
        {"empty", "", QStringLiteral("Ocorreu um erro sem descrição.")},
        {"blank", "   ", QStringLiteral("Ocorreu um erro sem descrição.")},
        // Longer than a text parameter holds: looked up by its beginning.
        {"100 KB", huge, kNoPrivilege},
        // Unknown to the database: the text itself, its line breaks as the memo's lines.
        {"line breaks and controls", controls, QString::fromStdString(controls)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        ExpectErrorDialog([&](TF_Erro& dialog) { shown = dialog.Memo1->toPlainText(); });
        Raise(c.message);
        EXPECT_FALSE(script().Pending());
        EXPECT_EQ(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QString(c.shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The copy command has the whole technical text.
        EXPECT_EQ(Erro().sMensagemTecnica, QString::fromStdString(c.message));
        EXPECT_TRUE(Erro().TechnicalReport().endsWith(QString::fromStdString(c.message) +
                                                      QStringLiteral("\r\n")));
    }
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_F(ErrorDialogTest, AFailingLookupShowsOnePlainMessageAndTheLibraryGoesOn) {
    ExpectErrorDialog();
    Raise("ORA-00001: first");
    db().execute("REVOKE EXECUTE ON kavro.pkg_erro FROM kavro_app");
    // A handler that left the hourglass on.
    Application().Screen().SetCursor(TCursor::crHourGlass);
    ExpectHandlerFailure("ORA-00942: second", QStringLiteral("ORA-01031: insufficient privileges"));
    Raise("ORA-00942: second");
    EXPECT_FALSE(script().Pending());
    EXPECT_EQ(Application().Screen().Cursor(), TCursor::crDefault);
    // The dialog was not shown; the technical text is the new one, the memo keeps the old text.
    EXPECT_FALSE(Erro().isVisible());
    EXPECT_EQ(Erro().sMensagemTecnica, QStringLiteral("ORA-00942: second"));
    EXPECT_EQ(Erro().Memo1->toPlainText(), kDuplicate);

    db().execute("GRANT EXECUTE ON kavro.pkg_erro TO kavro_app");
    ExpectErrorDialog(
        [](TF_Erro& dialog) { EXPECT_EQ(dialog.Memo1->toPlainText(), kNoPrivilege); });
    Raise("ORA-01031: third");
    EXPECT_EQ(script().Boxes().size(), 1u);
}

TEST_F(ErrorDialogTest, ASecondErrorWhileTheDialogIsOpenGetsABoxOfItsOwn) {
    script().ExpectModal(QStringLiteral("F_Erro"), [this](QWidget&) {
        script().ExpectMessageBox(kNoPrivilege, TModalResult::mrOk);
        Raise("ORA-01031: raised meanwhile");
        EXPECT_TRUE(Erro().isVisible());
        Erro().SpeedButton1->click();
    });
    Raise("ORA-00001: first");
    EXPECT_FALSE(script().Pending());
    // The dialog and its copy command keep the first error.
    EXPECT_EQ(Erro().Memo1->toPlainText(), kDuplicate);
    EXPECT_EQ(Erro().sMensagemTecnica, QStringLiteral("ORA-00001: first"));
    // And the next error opens it again.
    ExpectErrorDialog();
    Raise("ORA-01031: next");
    EXPECT_EQ(Erro().sMensagemTecnica, QStringLiteral("ORA-01031: next"));
}

}  // namespace
}  // namespace kavro::errors::test
