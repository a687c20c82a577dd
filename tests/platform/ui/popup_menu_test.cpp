// Shortcuts of context menus: the focused control's own menu first, then its parents' menus up
// to the window; disabled items and other keys leave the key to the next menu or the control.
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/popup_menu.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// A dialog with a menu of its own (Enter, Esc, F3) and a search bar whose edit box carries a
// menu with Enter, as the lookup dialogs are laid out.
class MenuForm : public TForm {
  public:
    // The search box sits inside the bar panel, which sits inside the form, and the other box is a
    // direct child of the form; a key in the search box is offered to its own menu, then the bar's
    // (none), then the form's.
    explicit MenuForm(QWidget* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        bar = new TPanel(this);
        auto* barLayout = new QVBoxLayout(bar);
        search = new TEdit(bar);
        barLayout->addWidget(search);
        list = new QComboBox(bar);
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        barLayout->addWidget(list);
        layout->addWidget(bar);
        other = new TEdit(this);
        layout->addWidget(other);

        dialogMenu = new TPopupMenu(this);
        find = dialogMenu->AddItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                                   Qt::Key_F3);
        // The separator is the second of the menu's four actions, as
        // TheMenuShowsItsItemsAndShortcuts checks.
        dialogMenu->AddSeparator();
        ok = dialogMenu->AddItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
        cancel = dialogMenu->AddItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                     Qt::Key_Escape);
        TPopupMenu::Attach(*this, dialogMenu);
        searchMenu = new TPopupMenu(this);
        enter = searchMenu->AddItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                                    Qt::Key_Return);
        // Only the search box gets a menu of its own; the list and the other box fall back to the
        // form's menu.
        TPopupMenu::Attach(*search, searchMenu);

        // Each click logs the item's object name, the first argument of AddItem, so the tests
        // compare against names such as "Localizar1".
        for (TMenuItem* item : {find, ok, cancel, enter}) {
            item->OnClick = [this, item](QObject*) { log.append(item->objectName()); };
        }
        // Runs only when no menu takes the key and logs the key code in hex: Qt::Key_A gives "key
        // 41".
        other->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            log.append(QStringLiteral("key %1").arg(key, 0, 16));
        };
    }

    TPanel* bar;
    TEdit* search;
    QComboBox* list;
    TEdit* other;
    TPopupMenu* dialogMenu;
    TPopupMenu* searchMenu;
    TMenuItem* find;
    TMenuItem* ok;
    TMenuItem* cancel;
    TMenuItem* enter;
    QStringList log;
};

class MenuShortcuts : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The form's parent is the application owner, but the unique_ptr frees it in TearDown
        // before the base teardown runs.
        form_.reset(TForm::Create<MenuForm>(Application().Owner()));
        // The form must be shown and active for focus and key clicks to reach its controls.
        ShowActive(*form_);
    }
    void TearDown() override {
        form_.reset();
        UiTest::TearDown();
    }
    // Focuses `control`, presses `key` there and returns what ran.
    QStringList Press(QWidget* control, Qt::Key key) {
        // Cleared first so the result holds only what this press ran.
        form_->log.clear();
        control->setFocus();
        QTest::keyClick(control, key);
        return form_->log;
    }
    std::unique_ptr<MenuForm> form_;
};

TEST_F(MenuShortcuts, TheNearestMenuTakesTheKey) {
    struct Case {
        const char* control;
        Qt::Key key;
        QStringList ran;
    };
    MenuForm& f = *form_;
    // Enter and Return in the search box both run its Return item, Esc and F3 go on to the form's
    // menu, the list and the other box use the form's items, and a key no menu has reaches the
    // other box's handler.
    const std::vector<std::pair<QWidget*, Case>> cases = {
        {f.search, {"search box", Qt::Key_Return, {QStringLiteral("Localizar1")}}},
        {f.search, {"search box", Qt::Key_Enter, {QStringLiteral("Localizar1")}}},
        {f.search, {"search box", Qt::Key_Escape, {QStringLiteral("Cancela1")}}},
        {f.search, {"search box", Qt::Key_F3, {QStringLiteral("Pesquisar1")}}},
        {f.list, {"list", Qt::Key_Return, {QStringLiteral("OK1")}}},
        {f.other, {"other box", Qt::Key_Return, {QStringLiteral("OK1")}}},
        {f.other, {"other box", Qt::Key_F3, {QStringLiteral("Pesquisar1")}}},
        {f.other, {"other box", Qt::Key_A, {QStringLiteral("key 41")}}},
    };
    for (const auto& [control, c] : cases) {
        EXPECT_EQ(Press(control, c.key), c.ran) << c.control << " key " << c.key;
    }
    EXPECT_TRUE(f.search->Text().isEmpty());  // keys a menu took never reach the box
}

TEST_F(MenuShortcuts, ADisabledOrHiddenItemLeavesTheKeyToTheNextMenuOrTheControl) {
    // With the search item disabled, Return passes on to the form's menu and runs OK.
    form_->enter->setEnabled(false);
    EXPECT_EQ(Press(form_->search, Qt::Key_Return), QStringList{QStringLiteral("OK1")});
    form_->find->setEnabled(false);
    // With the find item disabled no menu takes F3, and the handler logs Qt::Key_F3 in hex.
    EXPECT_EQ(Press(form_->other, Qt::Key_F3), QStringList{QStringLiteral("key 1000032")});
    // A hidden item is skipped like a disabled one, so Return reaches the handler, logged as
    // Qt::Key_Return in hex.
    form_->ok->setVisible(false);
    EXPECT_EQ(Press(form_->other, Qt::Key_Return), QStringList{QStringLiteral("key 1000004")});
}

TEST_F(MenuShortcuts, ModifiersMakeADifferentKeyAndAFailingItemReachesTheHandler) {
    form_->log.clear();
    form_->other->setFocus();
    // Shift+F3 does not match the F3 item; the last entry is the handler's, and value() returns an
    // empty string rather than failing if the log is empty.
    QTest::keyClick(form_->other, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_FALSE(form_->log.contains(QStringLiteral("Pesquisar1")));
    EXPECT_EQ(form_->log.value(form_->log.size() - 1), QStringLiteral("key 1000032"));

    QStringList errors;
    Application().OnException = [&](QObject*, const std::exception& e) {
        errors.append(QString::fromUtf8(e.what()));
    };
    // The exception from the item goes to the application's handler, and the key is not passed on
    // to the box's handler, so the log stays empty.
    form_->cancel->OnClick = [](QObject*) { throw std::runtime_error("cancel failed"); };
    EXPECT_TRUE(Press(form_->other, Qt::Key_Escape).isEmpty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("cancel failed")});
}

TEST_F(MenuShortcuts, TheMenuShowsItsItemsAndShortcuts) {
    // Of returns the menu attached to a widget, or nullptr when it has none of its own.
    EXPECT_EQ(TPopupMenu::Of(*form_), form_->dialogMenu);
    EXPECT_EQ(TPopupMenu::Of(*form_->search), form_->searchMenu);
    EXPECT_EQ(TPopupMenu::Of(*form_->other), nullptr);
    EXPECT_EQ(form_->dialogMenu->actions().size(), 4);
    EXPECT_TRUE(form_->dialogMenu->actions().at(1)->isSeparator());
    // The item's text is the caption and the shortcut's text, separated by a tab.
    EXPECT_EQ(form_->find->text().section(u'\t', 0, 0), QStringLiteral("&Localizar"));
    EXPECT_EQ(form_->find->text().section(u'\t', 1), QStringLiteral("F3"));
    EXPECT_EQ(form_->find->ShortCut(), QKeyCombination(Qt::Key_F3));
    // Triggering the item runs the same OnClick as its shortcut does.
    form_->find->trigger();  // chosen from the menu
    EXPECT_EQ(form_->log, QStringList{QStringLiteral("Pesquisar1")});

    // Attaching nullptr removes the search box's menu, so Return there falls back to the form's
    // OK.
    TPopupMenu::Attach(*form_->search, nullptr);
    EXPECT_EQ(Press(form_->search, Qt::Key_Return), QStringList{QStringLiteral("OK1")});
}

}  // namespace
}  // namespace kavro::platform::test
