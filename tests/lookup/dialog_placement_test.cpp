// Every lookup dialog is transient for the window that opens it: centred on it the first time,
// then where the user left it, at the size the user gave it.
#include <QWindow>
#include <map>

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup_test_support.h"

namespace kavro::lookup::test {
namespace {

class DialogPlacement : public LookupTest {};

TEST_F(DialogPlacement, EachDialogOpensOnItsOpenerThenWhereTheUserLeftIt) {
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
    const auto showActive = [](QWidget& window) {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &window);
    };
    // The first time, each dialog is centred on the window that opens it; the user then moves it
    // and makes it larger.
    QWidget first;
    first.setGeometry(60, 80, 700, 500);  // the largest dialog fits the screen centred on it
    showActive(first);
    std::map<QString, QRect> left;
    for (const auto& [name, open] : opens) {
        SCOPED_TRACE(name);
        script().ExpectModal(
            QString::fromLatin1(name), [&, name = QString::fromLatin1(name)](QWidget& dialog) {
                const QPoint offset =
                    dialog.frameGeometry().center() - first.frameGeometry().center();
                EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
                ASSERT_NE(dialog.windowHandle(), nullptr);
                EXPECT_EQ(dialog.windowHandle()->transientParent(), first.windowHandle());
                dialog.setGeometry(dialog.geometry().translated(37, 21).adjusted(0, 0, 40, 30));
                left[name] = dialog.geometry();
                dialog.close();
            });
        open();
        showActive(first);
    }
    // Opened from another window, each is transient for it and stays where the user left it.
    QWidget second;
    second.setGeometry(300, 200, 500, 400);
    showActive(second);
    for (const auto& [name, open] : opens) {
        SCOPED_TRACE(name);
        script().ExpectModal(
            QString::fromLatin1(name), [&, name = QString::fromLatin1(name)](QWidget& dialog) {
                EXPECT_EQ(dialog.geometry(), left[name]);
                EXPECT_EQ(dialog.windowHandle()->transientParent(), second.windowHandle());
                dialog.close();
            });
        open();
        showActive(second);
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kavro::lookup::test
