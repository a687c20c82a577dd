// TF_Preview: the library's preview of a report, a maximised modal window around the report
// viewer with a tool bar for closing and printing, paging buttons, a page-number box, a zoom list,
// a status line and a context menu whose shortcuts work anywhere in the window.
//
// A caller creates the window, calls Execute with the report and releases the window when Execute
// returns. The report is generated when the page box first gets the focus.
#pragma once

#include <QPointer>

#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QFrame;
class QMenu;

namespace kavro::platform {
class TLabel;
class TPanel;
class TppReport;
class TppViewer;
class TSpeedButton;
}  // namespace kavro::platform

namespace kavro::forms {

class TNumEdit;

class TF_Preview : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_Preview(QWidget* owner);
    ~TF_Preview() override;

    // Gives the report to the viewer and shows the window modally; returns when it closes.
    void Execute(platform::TppReport* report);

    // Handlers
    void FormShow(QObject* sender) override;
    virtual void NumEdit1Enter(QObject* sender);
    virtual void NumEdit1Exit(QObject* sender);
    virtual void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void SpeedButton3Click(QObject* sender);
    virtual void SpeedButton4Click(QObject* sender);
    virtual void SpeedButton5Click(QObject* sender);
    virtual void SpeedButton6Click(QObject* sender);
    virtual void ppViewer1PageChange(QObject* sender);
    virtual void ppViewer1StatusChange(QObject* sender);
    virtual void AdrockComboBox1Change(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void Imprime1Click(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    virtual void Irparapgina1Click(QObject* sender);
    virtual void Zoom1Click(QObject* sender);

    // Components, named as the form's resource names them.
    platform::TPanel* ToolBar1;
    platform::TSpeedButton* B_Sair;
    platform::TSpeedButton* B_Imprime;
    QFrame* ToolButton7;
    platform::TPanel* Panel4;
    platform::TPanel* Panel2;
    platform::TLabel* Label2;
    platform::TSpeedButton* SpeedButton3;
    platform::TSpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    platform::TSpeedButton* SpeedButton5;
    platform::TSpeedButton* SpeedButton6;
    platform::TPanel* Panel3;
    platform::TLabel* Label3;
    QComboBox* AdrockComboBox1;
    platform::TppViewer* ppViewer1;
    platform::TPanel* Panel1;
    platform::TLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* N3;
    QAction* Sair1;

    // True once the report has been generated into the viewer during this showing.
    bool Executed() const { return Executed_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildToolBar();
    void BuildMenu();
    bool Executed_ = false;
};

// The preview window of the running preview, if any.
extern QPointer<TF_Preview> F_Preview;

// Makes a preview window owned by `owner`, keeps it in F_Preview, shows `report` in it and
// releases the window when Execute returns or fails (the failure then goes on to the caller).
void ShowPreview(QWidget* owner, platform::TppReport* report);

}  // namespace kavro::forms
