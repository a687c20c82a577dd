/*
 * Builds the report preview window in code, wires its controls to the report viewer, and provides
 * ShowPreview to create, run and release it. The constructor lays out the tool bar, the viewer and
 * a status line, then the context menu. It also installs this form as event filter on the page box
 * and the zoom list. Execute hands the report to the viewer and runs the window modally. FormShow
 * resets Executed_ and moves the focus to the page box, and the first entry into that box
 * generates the report. Paging buttons, keys and menu items all act on ppViewer1, whose
 * page-change event keeps the page box in step.
 */
#include "forms/U_Preview.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/NumEdit.h"
#include "platform/core/format_float.h"
#include "platform/core/number_text.h"
#include "platform/report/definition/report.h"
#include "platform/report/viewer/viewer.h"
#include "platform/ui/buttons.h"
#include "platform/ui/events.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/tool_bar.h"

namespace kavro::forms {

using namespace platform;

// Set by ShowPreview. Being a QPointer, it reads null once that window has been destroyed.
QPointer<TF_Preview> F_Preview;

namespace {

// Zoom entries of the zoom list and what each asks of the viewer (0: a zoom setting).
struct ZoomEntry {
    const char16_t* text;
    TppZoomSetting setting;
    int percentage;
};
// The change handler looks entries up by their text, so each text must be unique. Index 0 (page
// width) is the entry FormShow selects, matching the viewer's starting zoom. Two entries both ask
// for 100 percent.
constexpr ZoomEntry kZoomEntries[] = {
    {u"Largura da Página", TppZoomSetting::zsPageWidth, 0},
    {u"Página Inteira", TppZoomSetting::zsWholePage, 0},
    {u"Tamanho Normal", TppZoomSetting::zsPercentage, 100},
    {u"10%", TppZoomSetting::zsPercentage, 10},
    {u"25%", TppZoomSetting::zsPercentage, 25},
    {u"50%", TppZoomSetting::zsPercentage, 50},
    {u"75%", TppZoomSetting::zsPercentage, 75},
    {u"100%", TppZoomSetting::zsPercentage, 100},
    {u"150%", TppZoomSetting::zsPercentage, 150},
};

// The icon comes from the parent's current style, so it follows the platform's look rather than a
// bundled glyph.
TSpeedButton* MakeSpeedButton(QWidget* parent, const QString& name, const QString& hint,
                              QStyle::StandardPixmap glyph) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->SetHint(hint);
    button->SetGlyph(parent->style()->standardIcon(glyph));
    return button;
}

// A captioned 65×50 button for the tool bar; the caption style is applied after the size is fixed.
TSpeedButton* MakeToolBarButton(QWidget* parent, const QString& name, const QString& caption,
                                const QString& hint, TGlyph glyph) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->SetHint(hint);
    button->SetGlyph(GlyphIcon(glyph));
    button->SetCaption(caption);
    button->setFixedSize(65, 50);
    SetToolBarCaptionStyle(*button);
    return button;
}

// A fixed-size sunken frame that holds one titled group of tool bar controls.
TPanel* MakeGroupPanel(QWidget* parent, const QString& name, int width, int height) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);  // lowered bevel
    panel->setFixedSize(width, height);
    return panel;
}

// The group's title, centred and drawn in navy through the label's palette.
TLabel* MakeGroupCaption(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new TLabel(parent);
    label->setObjectName(name);
    label->SetCaption(caption);
    label->setAlignment(Qt::AlignHCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Navy());
    label->setPalette(colours);
    return label;
}

}  // namespace

// The layout stacks the tool bar, the viewer and the status panel. The viewer alone gets stretch
// 1, so it takes all spare height. BuildToolBar must run before the tab order and filters are set,
// because it creates NumEdit1 and AdrockComboBox1.
TF_Preview::TF_Preview(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
    resize(979, 692);
    SetWindowState(TWindowState::wsMaximized);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildToolBar();
    layout->addWidget(ToolBar1);

    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Page width matches zoom entry 0, which FormShow selects without running the change handler.
    ppViewer1->SetZoomSetting(TppZoomSetting::zsPageWidth);
    // Page changes refill the page box, and status changes refill the status label.
    ppViewer1->OnPageChange = [this](QObject* sender) { ppViewer1PageChange(sender); };
    ppViewer1->OnStatusChange = [this](QObject* sender) { ppViewer1StatusChange(sender); };
    layout->addWidget(ppViewer1, 1);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(2, 0, 2, 0);
    L_Status = new TLabel(Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->SetCaption(QStringLiteral("..."));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    QPalette statusColours = L_Status->palette();
    statusColours.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(statusColours);
    statusLayout->addWidget(L_Status);
    layout->addWidget(Panel1);

    BuildMenu();

    // The page box comes first in the tab order; the zoom list follows.
    setTabOrder(NumEdit1, AdrockComboBox1);
    // Both focusable tool bar controls are filtered, so the menu shortcuts win over their own keys
    // and the page box's activation focus can be caught.
    NumEdit1->installEventFilter(this);
    AdrockComboBox1->installEventFilter(this);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::BuildToolBar() {
    ToolBar1 = new TPanel(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameShape(QFrame::NoFrame);
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 3);
    bar->setSpacing(2);

    B_Sair = MakeToolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                               QStringLiteral("Fechar a janela"), TGlyph::Exit);
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    B_Imprime = MakeToolBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir o relatório"), TGlyph::Print);
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };

    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFrameShape(QFrame::VLine);
    ToolButton7->setFrameShadow(QFrame::Sunken);

    Panel4 = new TPanel(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* groups = new QHBoxLayout(Panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(2);

    Panel2 = MakeGroupPanel(Panel4, QStringLiteral("Panel2"), 155, 49);
    auto* paging = new QVBoxLayout(Panel2);
    paging->setContentsMargins(2, 2, 2, 2);
    paging->setSpacing(1);
    Label2 = MakeGroupCaption(Panel2, QStringLiteral("Label2"), QStringLiteral("Paginação"));
    paging->addWidget(Label2);
    auto* pagingRow = new QHBoxLayout;
    pagingRow->setSpacing(1);
    SpeedButton3 = MakeSpeedButton(Panel2, QStringLiteral("SpeedButton3"),
                                   QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = MakeSpeedButton(Panel2, QStringLiteral("SpeedButton4"),
                                   QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->SetAlignment(TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    QFont pageFont = NumEdit1->font();
    pageFont.setBold(true);
    pageFont.setPixelSize(13);
    NumEdit1->setFont(pageFont);
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->OnEnter = [this](QObject* sender) { NumEdit1Enter(sender); };
    NumEdit1->OnExit = [this](QObject* sender) { NumEdit1Exit(sender); };
    NumEdit1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(sender, key, shift);
    };
    SpeedButton5 = MakeSpeedButton(Panel2, QStringLiteral("SpeedButton5"),
                                   QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = MakeSpeedButton(Panel2, QStringLiteral("SpeedButton6"),
                                   QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    for (TSpeedButton* button : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6}) {
        button->setFixedSize(25, 25);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    SpeedButton3->OnClick = [this](QObject* sender) { SpeedButton3Click(sender); };
    SpeedButton4->OnClick = [this](QObject* sender) { SpeedButton4Click(sender); };
    SpeedButton5->OnClick = [this](QObject* sender) { SpeedButton5Click(sender); };
    SpeedButton6->OnClick = [this](QObject* sender) { SpeedButton6Click(sender); };
    pagingRow->addWidget(SpeedButton3);
    pagingRow->addWidget(SpeedButton4);
    pagingRow->addWidget(NumEdit1);
    pagingRow->addWidget(SpeedButton5);
    pagingRow->addWidget(SpeedButton6);
    paging->addLayout(pagingRow);

    Panel3 = MakeGroupPanel(Panel4, QStringLiteral("Panel3"), 138, 49);
    auto* zoom = new QVBoxLayout(Panel3);
    zoom->setContentsMargins(2, 2, 2, 2);
    zoom->setSpacing(1);
    Label3 = MakeGroupCaption(Panel3, QStringLiteral("Label3"), QStringLiteral("Zoom"));
    zoom->addWidget(Label3);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    for (const ZoomEntry& entry : kZoomEntries) {
        AdrockComboBox1->addItem(QString::fromUtf16(entry.text));
    }
    // Its designed 124 pixels, or wider where the longest entry would not show whole; the group
    // around it grows with it.
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Example: a content hint of 150 pixels makes the list 150 wide, while a hint of 100 keeps it
    // at 124.
    AdrockComboBox1->setFixedWidth(std::max(124, AdrockComboBox1->sizeHint().width()));
    // The group keeps 14 pixels beside the list. With a 124-pixel list that gives exactly the
    // designed 138; with a 150-pixel list it gives 164.
    Panel3->setFixedWidth(std::max(Panel3->width(), AdrockComboBox1->width() + 14));
    // A choice of the user (not a selection by the program) runs the change handler.
    connect(AdrockComboBox1, &QComboBox::activated, this, [this] {
        Dispatch(AdrockComboBox1, [this] { AdrockComboBox1Change(AdrockComboBox1); });
    });
    zoom->addWidget(AdrockComboBox1, 0, Qt::AlignHCenter);

    groups->addWidget(Panel2);
    groups->addWidget(Panel3);

    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    bar->addWidget(ToolButton7);
    bar->addWidget(Panel4);
    bar->addStretch(1);
}

void TF_Preview::BuildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const QString& name, const QString& caption, const QKeySequence& shortcut,
                       void (TF_Preview::*handler)(QObject*)) {
        // Each action is owned by the form and added both to the form and to the popup, so the
        // same shortcut and handler serve the menu and the keyboard.
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Dispatch(action, [&] { (this->*handler)(action); }); });
        // The form carries the actions, so their shortcuts work anywhere in it.
        addAction(action);
        PopupMenu1->addAction(action);
        return action;
    };
    auto separator = [this](const QString& name) {
        QAction* action = PopupMenu1->addSeparator();
        action->setObjectName(name);
        return action;
    };
    Imprime1 = item(QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                    QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click);
    N1 = separator(QStringLiteral("N1"));
    Irparapgina1 = item(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                        QKeySequence(Qt::CTRL | Qt::Key_G), &TF_Preview::Irparapgina1Click);
    Zoom1 = item(QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                 QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click);
    N3 = separator(QStringLiteral("N3"));
    // Escape goes through Sair1Click to the Sair button, which closes the window.
    Sair1 = item(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape),
                 &TF_Preview::Sair1Click);
}

// The viewer must have the report before ShowModal, since the page box's first focus generates the
// report in the viewer.
void TF_Preview::Execute(TppReport* report) {
    ppViewer1->SetReport(report);
    ShowModal();
}

// F_Preview is overwritten by every call.
void ShowPreview(QWidget* owner, TppReport* report) {
    F_Preview = TForm::Create<TF_Preview>(owner);
    // A local QPointer copy lets the guard see whether the window still exists when the scope
    // ends.
    const QPointer<TF_Preview> preview = F_Preview;
    // Released however Execute ends; the window goes once its pending events are handled.
    const auto release = qScopeGuard([preview] {
        if (preview) {
            preview->Release();
        }
    });
    preview->Execute(report);
}

// Executed_ is reset here, so each showing generates the report once. Focusing the page box with a
// tab reason is what fires its enter handler.
void TF_Preview::FormShow(QObject* sender) {
    TForm::FormShow(sender);
    Executed_ = false;
    AdrockComboBox1->setCurrentIndex(0);  // no change handler: the viewer already fits the width
    NumEdit1->setFocus(Qt::TabFocusReason);
}

// Runs only once per showing, because of Executed_. It may be reached both from OnEnter and from
// the event filter; the second call returns at once. With no report in the viewer nothing is
// generated, yet the flag is still set.
void TF_Preview::NumEdit1Enter(QObject* sender) {
    if (Executed_) {
        return;
    }
    if (TppReport* report = ppViewer1->Report()) {
        report->Print();
    }
    Executed_ = true;
}

void TF_Preview::NumEdit1Exit(QObject* sender) {
    // The box has zero decimals, so its value converts to a whole page number such as 3.
    const int page = StrToInt(FloatToStr(NumEdit1->Value()));
    ppViewer1->GotoPage(page);
}

// Navigation keys pressed in the page box scroll or page the viewer rather than the text. Return
// and Enter jump to the typed page through the exit handler.
void TF_Preview::NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    TppScrollBar vertical = ppViewer1->VertScrollBar();
    TppScrollBar horizontal = ppViewer1->HorzScrollBar();
    // The last scroll position that still fills the view. For example, a range of 2000 with a
    // visible height of 600 gives 1400.
    const auto bottom = [&] { return vertical.Range() - ppViewer1->VisibleHeight(); };
    // Ctrl counts as "only" even with the keypad flag set, but Ctrl+Shift+Home or End falls
    // through to scrolling within the page.
    const bool onlyCtrl = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit(NumEdit1);
            break;
        case Qt::Key_PageUp:
            // At the top of a page, PageUp moves to the previous page and shows its bottom.
            // Otherwise it scrolls up ten increments, so an increment of 5 moves 50.
            if (vertical.Position() == 0) {
                ppViewer1->PriorPage();
                vertical.SetPosition(bottom());
            } else {
                vertical.SetPosition(vertical.Position() - 10 * vertical.Increment());
            }
            break;
        case Qt::Key_PageDown:
            // At or past the bottom, PageDown moves to the next page and shows its top. Otherwise
            // it scrolls down ten increments.
            if (vertical.Position() >= bottom()) {
                ppViewer1->NextPage();
                vertical.SetPosition(0);
            } else {
                vertical.SetPosition(vertical.Position() + 10 * vertical.Increment());
            }
            break;
        case Qt::Key_Home:
            if (onlyCtrl) {
                ppViewer1->FirstPage();
            } else {
                vertical.SetPosition(0);
            }
            break;
        case Qt::Key_End:
            if (onlyCtrl) {
                ppViewer1->LastPage();
            } else {
                vertical.SetPosition(bottom());
            }
            break;
        case Qt::Key_Up:
            vertical.SetPosition(vertical.Position() - vertical.Increment());
            break;
        case Qt::Key_Down:
            vertical.SetPosition(vertical.Position() + vertical.Increment());
            break;
        case Qt::Key_Left:
            horizontal.SetPosition(horizontal.Position() - horizontal.Increment());
            break;
        case Qt::Key_Right:
            horizontal.SetPosition(horizontal.Position() + horizontal.Increment());
            break;
        default:
            break;
    }
}

void TF_Preview::SpeedButton3Click(QObject* sender) {
    ppViewer1->FirstPage();
}

void TF_Preview::SpeedButton4Click(QObject* sender) {
    ppViewer1->PriorPage();
}

void TF_Preview::SpeedButton5Click(QObject* sender) {
    ppViewer1->NextPage();
}

void TF_Preview::SpeedButton6Click(QObject* sender) {
    ppViewer1->LastPage();
}

// Keeps the box equal to the viewer's page after any button, key or jump.
void TF_Preview::ppViewer1PageChange(QObject* sender) {
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject* sender) {
    L_Status->SetCaption(ppViewer1->Status());
}

// Applies the entry whose text equals the chosen one, as a percentage or as a fit setting. A text
// that matches no entry changes nothing.
void TF_Preview::AdrockComboBox1Change(QObject* sender) {
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomEntry& entry : kZoomEntries) {
        if (chosen == QString::fromUtf16(entry.text)) {
            if (entry.setting == TppZoomSetting::zsPercentage) {
                ppViewer1->SetZoomPercentage(entry.percentage);
            } else {
                ppViewer1->SetZoomSetting(entry.setting);
            }
            break;
        }
    }
    // Focus returns to the page box after every choice, so the keyboard goes back to paging.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject* sender) {
    ppViewer1->Print();
}

void TF_Preview::B_SairClick(QObject* sender) {
    Close();
}

// Both menu items act through their tool bar buttons, so menu and button share one handler.
void TF_Preview::Imprime1Click(QObject* sender) {
    B_Imprime->Click();
}

void TF_Preview::Sair1Click(QObject* sender) {
    B_Sair->Click();
}

void TF_Preview::Irparapgina1Click(QObject* sender) {
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Ctrl+Z only moves the focus to the zoom list; the choice itself is made there.
void TF_Preview::Zoom1Click(QObject* sender) {
    AdrockComboBox1->setFocus(Qt::OtherFocusReason);
}

// The right-click menu holds the same actions whose shortcuts the form carries.
void TF_Preview::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
    event->accept();
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The menu's shortcuts come before the keys of the focused control (Ctrl+Z is not the
        // edit box's undo here): leaving the override unaccepted lets the shortcut run.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        // Only the four command actions are compared; the separators have no shortcut.
        for (QAction* action : {Imprime1, Irparapgina1, Zoom1, Sair1}) {
            if (action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    // The flag is tested first, so after generation this branch costs nothing.
    if (watched == NumEdit1 && event->type() == QEvent::FocusIn && !Executed_) {
        // The page box's first focus, also when it comes with the window's activation, makes the
        // pages.
        const auto* focus = static_cast<QFocusEvent*>(event);
        // Other focus reasons are left to the OnEnter handler. Dispatch runs the enter handler the
        // same way the form runs its other handlers.
        if (focus->reason() == Qt::ActiveWindowFocusReason) {
            Dispatch(NumEdit1, [this] { NumEdit1Enter(NumEdit1); });
        }
    }
    // Every event not swallowed above, including this focus event, still reaches the base form's
    // filter.
    return TForm::eventFilter(watched, event);
}

}  // namespace kavro::forms
