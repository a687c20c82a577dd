// The library's form: a top-level window laid out by its constructors and finished by FormCreate.
//
// Creation is two-phase, as with a form resource: the constructors build the layout (the base class
// first, each descendant refining it), then TForm::Create runs FormCreate once the object is whole,
// so the handler sees the most derived layout and the most derived handlers. Handlers are virtual
// methods; a descendant's handler calls its base's first. Every handler call from Qt goes through
// the application object, so an exception in a handler ends up in its exception event.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <type_traits>
#include <utility>

#include "platform/ui/dialogs.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/opener_placement.h"

class QEventLoop;
class QKeyEvent;

namespace kavro::platform {

// What closing does to a form: nothing (the close is refused), hide it, free it (deferred),
// minimise it.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// How a form shows: in its normal size or maximised.
enum class TWindowState { wsNormal, wsMaximized };

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

  public:
    // `owner` owns the form (Qt parent); the form is its own window all the same.
    explicit TForm(QWidget* owner);
    ~TForm() override;

    // Makes a form of class T owned by `owner` and runs its FormCreate.
    template <class T, class... Args>
    static T* Create(QWidget* owner, Args&&... args) {
        static_assert(std::is_base_of_v<TForm, T>, "Create makes forms");
        if (owner == nullptr) {
            throw EInvalidOperation("A form needs an owner");
        }
        T* form = new T(owner, std::forward<Args>(args)...);
        static_cast<TForm*>(form)->RunFormCreate();
        return form;
    }

    // Handlers; the base ones do nothing.
    virtual void FormCreate(QObject* sender) {}
    virtual void FormShow(QObject* sender) {}
    virtual void FormClose(QObject* sender, TCloseAction& action) {}
    virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {}
    virtual void FormKeyPress(QObject* sender, QChar& key) {}

    // Shows the form without waiting.
    void Show();
    // Shows the form modally and returns how it was closed: the ModalResult set while it ran, or
    // mrCancel when it was closed otherwise. Throws EInvalidOperation for a visible form.
    TModalResult ShowModal();
    // Closes the form the ordinary way (FormClose decides what happens); a modal form's loop ends.
    void Close();
    // Frees the form once the pending events are handled, so it may be called from its own
    // handlers. A modal form is freed only after its ShowModal has returned.
    void Release();

    TModalResult ModalResult() const { return modalResult_; }
    // On a modal form a result other than mrNone closes it.
    void SetModalResult(TModalResult result);
    bool Modal() const { return modalLoop_ != nullptr; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width) { resize(width, height()); }
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height) { resize(width(), height); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible);

    // Where the form appears each time it shows, and transient for which window (see
    // opener_placement.h). By default it is centred on the window that opens it.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    // The state the form shows in.
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state) { windowState_ = state; }
    // The window that opens the form at its next showings, when it is known better than the one
    // OpenerOf finds (none: the one OpenerOf finds).
    void SetOpener(QWidget* opener) { opener_ = opener; }
    // The window the form is placed over when it shows now.
    QWidget* Opener() const;

    // With key preview the form sees every key before the focused control; its key handlers may
    // swallow the key.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }

    // The focused control. Setting none takes the focus away, so that the control's exit
    // handling runs.
    QWidget* ActiveControl() const { return focusWidget(); }
    void SetActiveControl(QWidget* control);
    // Moves the focus to the next control in tab order, as Tab does.
    void SelectNextControl() { focusNextChild(); }

    // The component of this form with that object name, or nullptr.
    QObject* FindComponent(const QString& name) const;
    template <class T>
    T* FindComponent(const QString& name) const {
        return qobject_cast<T*>(FindComponent(name));
    }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class TKeyPreviewFilter;

    void RunFormCreate();
    // Places the form as it shows and makes it transient for its opener.
    void Place();
    // The widget that receives keys: the focused control, else the form.
    QWidget* KeyTarget() const;
    // Runs FormKeyDown and FormKeyPress for a key; true when they swallowed it.
    bool HandleKey(QKeyEvent& event);

    bool created_ = false;
    bool releasePending_ = false;  // Release while modal, done when ShowModal returns
    bool keyPreview_ = false;
    bool placed_ = false;  // it has shown once: a designed position is now where it was left
    TPosition position_ = TPosition::poOwnerFormCenter;
    TWindowState windowState_ = TWindowState::wsNormal;
    QPointer<QWidget> opener_;
    int tag_ = 0;
    TModalResult modalResult_ = TModalResult::mrNone;
    QEventLoop* modalLoop_ = nullptr;  // the running modal loop, on ShowModal's stack
};

}  // namespace kavro::platform
