// Context menus whose items carry keyboard shortcuts. A shortcut acts while the focus is in the
// control that carries the menu or in a control placed inside it: the focused control's own menu
// is asked first, then its parents' menus up to its window. A disabled or hidden item does not
// take its key, which then goes on to the next menu and finally to the focused control.
#pragma once

#include <QAction>
#include <QKeyCombination>
#include <QMenu>
#include <QString>

#include "platform/ui/events.h"

class QKeyEvent;

namespace kavro::platform {

class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

  public:
    explicit TMenuItem(QObject* parent = nullptr);

    TNotifyEvent OnClick;

    // Runs the bound handler within the caller's handler: an exception goes to the caller.
    void Click();

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // The key that runs the item; an empty combination means none. Enter stands for both the
    // main and the keypad Enter key.
    QKeyCombination ShortCut() const { return shortCut_; }
    void SetShortCut(QKeyCombination shortCut);
    // Whether a key press is this item's shortcut.
    bool Matches(const QKeyEvent& event) const;

  private:
    QKeyCombination shortCut_;
};

class TPopupMenu : public QMenu {
    Q_OBJECT

  public:
    explicit TPopupMenu(QWidget* parent = nullptr);

    // Adds an item named `name` (its object name) with a caption and a shortcut.
    TMenuItem* AddItem(const QString& name, const QString& caption,
                       QKeyCombination shortCut = QKeyCombination());
    void AddSeparator() { addSeparator(); }

    // The enabled, visible item whose shortcut the key is, or nullptr.
    TMenuItem* FindShortCut(const QKeyEvent& event) const;

    // Makes `menu` the context menu of `control` (nullptr removes it): a right click pops it up
    // and its shortcuts act for the control and the controls inside it.
    static void Attach(QWidget& control, TPopupMenu* menu);
    static TPopupMenu* Of(const QWidget& control);
};

// Runs the menu item whose shortcut the key is, asking the menus from `focused` up to its window.
// Returns true when an item took the key (its handler runs through the application object).
bool DispatchMenuShortCut(QWidget& focused, const QKeyEvent& event);

}  // namespace kavro::platform
