/*
 * Holds the menus' items and shortcuts. Each control keeps its menu in a dynamic property, and a
 * key press walks from the focused control up through its parents, asking each menu in turn.
 * Clicks and shortcut keys both run the item's handler through Dispatch.
 */
#include "platform/ui/popup_menu.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QVariant>

namespace kavro::platform {

namespace {

// The property holds a QPointer, so a menu that has been deleted reads back as null rather than
// dangling.
constexpr const char* kMenuProperty = "kavroPopupMenu";

// Keypad modifiers and the keypad Enter key do not make a different shortcut.
QKeyCombination Normalized(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Enter) {
        key = Qt::Key_Return;
    }
    // For example, Ctrl with keypad Enter becomes Ctrl+Return and matches an item whose shortcut
    // is Ctrl+Return.
    return QKeyCombination(modifiers & ~Qt::KeypadModifier, key);
}

}  // namespace

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {
    // A click in the menu goes through Dispatch, the same path that DispatchMenuShortCut uses for
    // the key.
    connect(this, &QAction::triggered, this, [this] { Dispatch(this, [this] { Click(); }); });
}

void TMenuItem::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TMenuItem::SetShortCut(QKeyCombination shortCut) {
    shortCut_ = Normalized(shortCut.key(), shortCut.keyboardModifiers());
    // Shown in the menu only: the key itself is dispatched by DispatchMenuShortCut, so that menus
    // of nested controls resolve the same key in order instead of clashing as Qt shortcuts.
    const QString shown = shortCut.key() == Qt::Key(0)
                              ? QString()
                              : QKeySequence(shortCut).toString(QKeySequence::NativeText);
    // Only the text before a tab counts as the caption, so setting a shortcut again replaces the
    // key shown instead of adding another.
    const QString caption = text().section(u'\t', 0, 0);
    setText(shown.isEmpty() ? caption : caption + u'\t' + shown);
}

bool TMenuItem::Matches(const QKeyEvent& event) const {
    if (shortCut_.key() == Qt::Key(0)) {
        return false;
    }
    return Normalized(Qt::Key(event.key()), event.modifiers()) == shortCut_;
}

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

TMenuItem* TPopupMenu::AddItem(const QString& name, const QString& caption,
                               QKeyCombination shortCut) {
    auto* item = new TMenuItem(this);
    item->setObjectName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    addAction(item);
    return item;
}

TMenuItem* TPopupMenu::FindShortCut(const QKeyEvent& event) const {
    // Items are asked in menu order, so when two items share a key, the one added first takes it.
    for (QAction* action : actions()) {
        auto* item = qobject_cast<TMenuItem*>(action);
        if (item != nullptr && item->isEnabled() && item->isVisible() && item->Matches(event)) {
            return item;
        }
    }
    return nullptr;
}

void TPopupMenu::Attach(QWidget& control, TPopupMenu* menu) {
    // Drops every slot on the control's context menu signal, so attaching a menu twice never pops
    // up two menus.
    QObject::disconnect(&control, &QWidget::customContextMenuRequested, nullptr, nullptr);
    control.setProperty(kMenuProperty, QVariant::fromValue(QPointer<QObject>(menu)));
    if (menu == nullptr) {
        control.setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    control.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        &control, &QWidget::customContextMenuRequested, menu,
        [menu, &control](const QPoint& pos) { menu->popup(control.mapToGlobal(pos)); });
}

TPopupMenu* TPopupMenu::Of(const QWidget& control) {
    const QVariant value = control.property(kMenuProperty);
    if (!value.isValid()) {
        return nullptr;
    }
    // qobject_cast yields null when the menu is gone or the property holds some other object.
    return qobject_cast<TPopupMenu*>(value.value<QPointer<QObject>>().data());
}

bool DispatchMenuShortCut(QWidget& focused, const QKeyEvent& event) {
    QWidget* const window = focused.window();
    for (QWidget* control = &focused; control != nullptr; control = control->parentWidget()) {
        if (TPopupMenu* menu = TPopupMenu::Of(*control)) {
            if (TMenuItem* item = menu->FindShortCut(event)) {
                Dispatch(item, [item] { item->Click(); });
                return true;
            }
        }
        // The window's own menu is asked before the walk stops.
        if (control == window) {
            break;  // a popup's parent belongs to another window
        }
    }
    return false;
}

}  // namespace kavro::platform
