// Every lookup dialog opens centred on the window that opened it and transient for it.
#include <QWindow>

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup_test_support.h"

namespace kavro::lookup::test {
namespace {

class DialogPlacement : public LookupTest {};

TEST_F(DialogPlacement, EachDialogIsCentredOnItsOpenerAndTransientForIt) {
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"F_PesquisaGlobal",
         [] {
             F_PesquisaGlobal->Query->SQL().Assign({kItemsSql});
             F_PesquisaGlobal->Open();
         }},
        {"F_PesquisaGlobal2", [] { F_PesquisaGlobal2->Open(kItemsSql, 1, 2, 1, pgSingle); }},
        {"F_PesquisaGlobal5",
         [] { F_PesquisaGlobal5->Open(kItemsSql, 1, 2, 1, pgSingle, QString()); }},
        {"F_PesquisaGlobal5Report",
         [] {
             F_PesquisaGlobal5Report->parametrosPesquisa.Sql = kItemsSql;
             F_PesquisaGlobal5Report->Open();
         }},
    };
    // Two openers in different places: each dialog follows the one that is active.
    for (const QRect& place : {QRect(40, 30, 900, 700), QRect(300, 200, 500, 400)}) {
        QWidget opener;
        opener.setGeometry(place);
        opener.show();
        opener.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &opener);
        for (const auto& [name, open] : opens) {
            SCOPED_TRACE(name);
            script().ExpectModal(QString::fromLatin1(name), [&](QWidget& dialog) {
                const QPoint offset =
                    dialog.frameGeometry().center() - opener.frameGeometry().center();
                EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
                ASSERT_NE(dialog.windowHandle(), nullptr);
                EXPECT_EQ(dialog.windowHandle()->transientParent(), opener.windowHandle());
                dialog.close();
            });
            open();
            opener.activateWindow();
            QApplication::processEvents();
        }
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kavro::lookup::test
