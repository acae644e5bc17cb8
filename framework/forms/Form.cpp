/*
 * Puts a form on a QWidget that is either a window of its own or docked in another control.
 * LayoutFrame places an optional menu bar at the top and the client widget below it, and it runs
 * again on every change of bounds, size or menu. Window flags follow the border style and icons.
 * Size limits pass through OnConstrainedResize and are set on the widget before SetBounds clamps
 * to them. Show, Close and ShowModal fire OnShow and OnClose. ShowModal takes either an answer
 * from AnswerModal or runs its own QEventLoop until a modal result is set and OnClose lets the
 * form go.
 */
#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/Cursors.h"
#include "forms/ModalHook.h"
#include "forms/Screen.h"
#include "menus/Menus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>

TForm::TForm(TComponent *owner)
    : TWinControl(owner, new QWidget), canvas_(new TCanvas), constraints_(new TSizeConstraints)
{
    // The client widget is a child of the form's widget, and LayoutFrame keeps it below the menu
    // bar.
    client_ = new QWidget(Widget());
    Widget()->setAutoFillBackground(true);
    ColorChanged();
    FontChanged();
    // The form starts hidden. Only Show or ShowModal puts it on screen.
    TControl::SetVisible(false);
    ApplyWindowFlags();
    SetBounds(0, 0, 320, 240);
    LayoutFrame();
}

TForm::~TForm()
{
    Destroying();
    DestroyComponents();
    // A menu that outlives the form keeps its bar, which the form's window only shows.
    if (menu_ && menu_->MenuBar())
        menu_->MenuBar()->setParent(nullptr);
    // Ends a modal loop that is still running, so its exec returns.
    if (modalLoop_)
        modalLoop_->quit();
    Screen->RemoveForm(this);
    delete constraints_;
}

void TForm::BeforeDestruction()
{
    CallHandler(this, [this] { onDestroy_(this); });
}

void TForm::EndLoading()
{
    // The form's own Loaded runs first, then each component still marked csLoading, and OnCreate
    // fires only after all of them. The components are copied out first so that a Loaded that adds
    // components does not disturb the walk.
    Loaded();
    QList<TComponent *> created;
    for (int i = 0; i < ComponentCount(); ++i)
        created.append(Components(i));
    for (TComponent *component : created)
        if (component->HasState(csLoading))
            component->Loaded();
    CallHandler(this, [this] { onCreate_(this); });
}

TCanvas *TForm::Canvas() const
{
    // The font is set again on each call, so the canvas follows the form's current font.
    canvas_->SetFont(Font());
    return canvas_.get();
}

TForm *GetParentForm(const TControl *control)
{
    if (!control)
        return nullptr;
    while (control->Parent())
        control = control->Parent();
    // Null when the topmost parent is not a TForm.
    return dynamic_cast<TForm *>(const_cast<TControl *>(control));
}

int TForm::MenuHeight() const
{
    const QMenuBar *bar = menu_ ? menu_->MenuBar() : nullptr;
    // A hidden bar, or no menu at all, takes no height.
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

int TForm::ClientWidth() const { return Width(); }

// Clamped at zero: a height of 10 under a 20-pixel bar gives 0.
int TForm::ClientHeight() const { return std::max(Height() - MenuHeight(), 0); }

void TForm::LayoutFrame()
{
    const int menuHeight = MenuHeight();
    if (menu_ && menu_->MenuBar())
        menu_->MenuBar()->setGeometry(0, 0, Width(), menuHeight);
    client_->setGeometry(0, menuHeight, Width(), std::max(Height() - menuHeight, 0));
    AlignControls();
}

void TForm::ApplyConstraints()
{
    int minWidth = constraints_->MinWidth();
    int minHeight = constraints_->MinHeight();
    int maxWidth = constraints_->MaxWidth();
    int maxHeight = constraints_->MaxHeight();
    onConstrainedResize_(this, minWidth, minHeight, maxWidth, maxHeight);
    // Only a window gets sizes from this: a docked form is sized by its parent.
    if (!Widget() || !Widget()->isWindow())
        return;
    Widget()->setMinimumSize(std::max(minWidth, 0), std::max(minHeight, 0));
    // A maximum of zero or less means no limit, and a negative minimum becomes 0.
    Widget()->setMaximumSize(maxWidth > 0 ? maxWidth : QWIDGETSIZE_MAX, maxHeight > 0 ? maxHeight : QWIDGETSIZE_MAX);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // The limits go on the widget first, so the clamp reads them. With a minimum width of 200, a
    // width of 150 becomes 200.
    ApplyConstraints();
    if (Widget() && Widget()->isWindow()) {
        width = std::clamp(width, Widget()->minimumWidth(), Widget()->maximumWidth());
        height = std::clamp(height, Widget()->minimumHeight(), Widget()->maximumHeight());
    }
    TWinControl::SetBounds(left, top, width, height);
    LayoutFrame();
}

void TForm::Resized()
{
    LayoutFrame();
    TWinControl::Resized();
}

void TForm::SetParent(TWinControl *parent)
{
    const bool wasShowing = Visible();
    // Qt hides a widget when it changes parent, so a form that was showing is shown again when
    // docked. An undocked form becomes a window and takes its window flags again.
    TWinControl::SetParent(parent);
    if (!Widget())
        return;
    if (!parent)
        ApplyWindowFlags();
    else if (wasShowing)
        Widget()->show();
}

void TForm::ApplyWindowFlags()
{
    QWidget *window = Widget();
    // A docked form keeps the flags of a child widget.
    if (!window || Parent())
        return;
    // The dialog and tool styles replace the window type, while bsNone keeps it and drops the
    // frame. Every title-bar button needs biSystemMenu, and a dialog never gets minimize or
    // maximize.
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    default:
        break;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderStyle_ != bsDialog && (borderIcons_ & biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderStyle_ != bsDialog && (borderIcons_ & biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
        if (borderIcons_ & biHelp)
            flags |= Qt::WindowContextHelpButtonHint;
    }
    const bool shown = window->isVisible();
    // setWindowFlags hides a shown widget, so a window that was visible is shown again.
    window->setWindowFlags(flags);
    if (shown)
        window->show();
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

TWindowState TForm::WindowState() const { return windowState_; }

void TForm::SetWindowState(TWindowState state)
{
    // The state is kept even while the form is docked or not yet made, and Show applies it when
    // the window appears.
    windowState_ = state;
    if (!Widget() || Parent())
        return;
    const Qt::WindowStates states = state == wsMinimized   ? Qt::WindowMinimized
                                    : state == wsMaximized ? Qt::WindowMaximized
                                                           : Qt::WindowNoState;
    Widget()->setWindowState(states);
}

void TForm::SetMenu(TMainMenu *menu)
{
    if (menu == menu_)
        return;
    // The old menu's bar is taken off this form's widget, so it is neither drawn nor destroyed
    // with the form.
    if (menu_ && menu_->MenuBar())
        menu_->MenuBar()->setParent(nullptr);
    SetReference(menu_, menu);
    if (QMenuBar *bar = menu_ ? menu_->MenuBar() : nullptr) {
        bar->setParent(Widget());
        bar->show();
    }
    LayoutFrame();
}

void TForm::Notification(TComponent *component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    // When the menu goes away, the client widget takes back the bar's strip.
    if (operation == TOperation::opRemove && component == menu_) {
        menu_ = nullptr;
        LayoutFrame();
    }
}

void TForm::TextChanged()
{
    if (Widget())
        Widget()->setWindowTitle(text_);
}

void TForm::SetVisible(bool visible)
{
    if (visible) {
        // Showing goes through Show, so positioning, activation and OnShow happen there.
        Show();
        return;
    }
    TControl::SetVisible(false);
    if (Widget() && !Parent())
        Widget()->hide();
}

void TForm::Show()
{
    QWidget *window = Widget();
    if (!window)
        return;
    // OnShow fires only on a change from hidden to shown. Showing a window that is already shown
    // just raises and activates it.
    const bool wasVisible = Visible() && window->isVisible();
    TControl::SetVisible(true);
    if (!Parent()) {
        if (!window->isVisible()) {
            // The limits go with the window as it is made: not every window system hears of a later change, and
            // an OnConstrainedResize handler may count controls added since the limits were last asked for.
            ApplyConstraints();
            if (position_ == poScreenCenter || position_ == poDesktopCenter) {
                // Both centring positions use the primary screen. A 320x240 form on a 1920x1080
                // screen at the origin goes to (800, 420).
                if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                    const QRect area = screen->geometry();
                    window->move(area.left() + (area.width() - Width()) / 2,
                                 area.top() + (area.height() - Height()) / 2);
                }
            }
            SetWindowState(windowState_);
            window->show();
        } else {
            window->raise();
        }
        window->activateWindow();
        Screen->FormActivated(this);
    }
    if (!wasVisible)
        onShow_(this);
}

TCloseAction TForm::AskClose(TCloseAction action)
{
    // The handler is given the proposed action, and the action it leaves is returned.
    onClose_(this, action);
    return action;
}

void TForm::Close()
{
    // A modal form closes by setting mrCancel, which ends the loop, and ShowModal then asks
    // OnClose itself.
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    const TCloseAction action = AskClose(caHide);
    if (action == caNone)
        return;
    // Closing the main form ends the application, whatever action other than caNone OnClose chose.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    // caFree and any other action hide the form and delete it later.
    default:
        Hide();
        Release();
        break;
    }
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    // mrNone leaves the loop running.
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

TModalResult TForm::ShowModal()
{
    if (Modal() || (Visible() && Showing()))
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    modalResult_ = mrNone;
    QWidget *window = Widget();
    // The window is made application-modal before it is shown.
    window->setWindowModality(Qt::ApplicationModal);
    // However the modal run ends, also by an exception from OnShow, OnClose or a stand-in for the user, the form
    // is left hidden and no longer modal.
    const auto end = qScopeGuard([this, window] {
        answeringModal_ = false;
        modalLoop_ = nullptr;
        Hide();
        window->setWindowModality(Qt::NonModal);
    });
    TCloseAction action = caHide;
    int answer = mrNone;
    const TNormalCursor normal;
    // The flag is set only around Show and AnswerModal, and the guard clears it again if either
    // throws.
    answeringModal_ = true;
    Show();
    const bool answered = AnswerModal({mkForm, this, window, Caption(), {}}, answer);
    answeringModal_ = false;
    if (answered) {
        // An answer that left no modal result supplies one. With no answer either, the result is
        // mrCancel.
        if (modalResult_ == mrNone)
            modalResult_ = answer != mrNone ? answer : mrCancel;
        action = AskClose(caHide);
    } else {
        QEventLoop loop;
        modalLoop_ = &loop;
        for (;;) {
            // Checked before exec, because a result set during Show would otherwise be missed:
            // quit only ends a loop that is already running. If OnClose answers caNone, the result
            // goes back to mrNone and the loop runs again, unless the application is terminating.
            if (modalResult_ == mrNone && !Application->Terminated())
                loop.exec();
            if (Application->Terminated() && modalResult_ == mrNone)
                modalResult_ = mrCancel;
            action = AskClose(caHide);
            if (action != caNone || Application->Terminated())
                break;
            modalResult_ = mrNone;
        }
    }
    const TModalResult result = modalResult_;
    // The result is read before the deferred delete is queued.
    if (action == caFree)
        Release();
    return result;
}

void TForm::Release()
{
    // Queued with the form as context, so the delete runs after the current event is handled, and
    // it is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this] { delete this; }, Qt::QueuedConnection);
}

bool TForm::WidgetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        // The form decides what a close means; when OnClose raises, the window stays as it is.
        event->ignore();
        CallHandler(this, [this] { Close(); });
        return true;
    case QEvent::WindowActivate:
        // A form docked on another window (a tool bar on a panel) hears its window's activation too.
        if (!Parent())
            Screen->FormActivated(this);
        return false;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates states = Widget()->windowState();
        // The window system may change the state on its own, for example when the user maximises,
        // so the stored state is synced from the window.
        windowState_ = (states & Qt::WindowMinimized)   ? wsMinimized
                       : (states & Qt::WindowMaximized) ? wsMaximized
                                                        : wsNormal;
        return false;
    }
    case QEvent::Resize:
        // The size limits are re-applied on every resize, so an OnConstrainedResize handler can
        // follow the change.
        ApplyConstraints();
        return TWinControl::WidgetEvent(event);
    case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent *>(event));
    default:
        return TWinControl::WidgetEvent(event);
    }
}

int TForm::FocusedHelpContext() const
{
    const QWidget *focus = QApplication::focusWidget();
    int context = HelpContext();
    // Walks down the chain of controls that hold the focus, and the deepest non-zero help context
    // wins. With the form at 10, a panel at 0 and an edit at 25, the result is 25; if the edit has
    // 0, it is 10.
    for (const TWinControl *holder = this; holder && focus;) {
        const TWinControl *inner = nullptr;
        for (int i = 0; i < holder->ControlCount() && !inner; ++i) {
            const auto *control = dynamic_cast<const TWinControl *>(holder->Controls(i));
            if (control && control->Widget()
                && (control->Widget() == focus || control->Widget()->isAncestorOf(focus)))
                inner = control;
        }
        if (inner && inner->HelpContext() != 0)
            context = inner->HelpContext();
        holder = inner;
    }
    return context;
}

bool TForm::KeyPress(QKeyEvent *event)
{
    // The help key shows the topic of what has the focus; a tool bar on another window leaves it to that window.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && !Parent()) {
        if (const int context = FocusedHelpContext())
            Application->HelpContext(context);
        // F1 is consumed even when there is no help context to show.
        return true;
    }
    int key = event->key();
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Keys other than Return and Escape go on to normal handling.
    if (key != Qt::Key_Return && key != Qt::Key_Escape)
        return false;
    // Enter on a focused button presses that button; otherwise the default or cancel button takes the key.
    if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        key == Qt::Key_Return && button && Widget()->isAncestorOf(button)) {
        button->click();
        return true;
    }
    return BroadcastDialogKey(key);
}
