/*
 * Drives the program from a script named by ORMEL_AUTOMATION, one tab-separated command per line,
 * and reports what it sees instead of showing it to a user. TAutomation sets the modal, help,
 * shell and file-opening hooks and filters every event of the application, then polls until the
 * main window is up and the splash is gone. It runs the commands one at a time, ending each as a
 * user action ends, and closes the main window once the script runs out. A modal window that opens
 * meanwhile takes the next queued answer. An answer may also keep the window open while the
 * following commands run inside it; those commands advance the same script position.
 */
#include "Automation.h"

#include "AutomationDialogs.h"
#include "AutomationReport.h"
#include "AutomationWindows.h"

#include "MainWindow.h"
#include "ProgressWindow.h"
#include "SplashWindow.h"
#include "controls/ImageList.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "dialogs/OpenDialog.h"
#include "forms/Application.h"
#include "forms/MessageBox.h"
#include "forms/ModalHook.h"
#include "menus/Menus.h"
#include "mlLang.h"
#include "platform/Help.h"
#include "platform/MemoryStatus.h"
#include "platform/Shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <utility>
#include <vector>

namespace {
// The opacity of an entry's image at its top-left corner and in its middle.
QString ImageOpacity(const TMenuItem *item)
{
    // Only the main menu's image list counts: a negative index, no list, or an index past its
    // count gives an empty text, so index 5 with 3 images reports "".
    const TImageList *images = frmMain->MainMenu1->Images();
    if (item->ImageIndex() < 0 || !images || item->ImageIndex() >= images->Count())
        return {};
    const QImage image = images->Image(item->ImageIndex());
    // The alpha at (0,0) and at (8,8), so a transparent corner over an opaque middle reads
    // "0,255".
    return QStringLiteral("%1,%2").arg(qAlpha(image.pixel(0, 0))).arg(qAlpha(image.pixel(8, 8)));
}

// Reports the entry, then each sub-entry recursively with its index appended after a dot: entry 2
// of top-level menu 1 is "1.2", and its first child is "1.2.0".
void ReportMenu(const TMenuItem *item, const QString &path)
{
    Report(QStringLiteral("menu"), {{"path", path},
                                    {"name", item->Name()},
                                    {"caption", item->Caption()},
                                    {"hint", item->Hint()},
                                    {"checked", Flag(item->Checked())},
                                    {"image", QString::number(item->ImageIndex())},
                                    {"opacity", ImageOpacity(item)}});
    for (int i = 0; i < item->Count(); ++i)
        ReportMenu(item->Items(i), path + u'.' + QString::number(i));
}

// The order is fixed: the window, every menu tree, each control of Panel1 as a toolbar followed by
// its speed buttons, and last the status bar's text.
void ReportMainWindow()
{
    TfrmMain *form = frmMain;
    Report(QStringLiteral("window"), {{"caption", form->Caption()},
                                      {"helpfile", form->HelpFile()},
                                      {"width", QString::number(form->Width())},
                                      {"height", QString::number(form->Height())},
                                      {"minheight", QString::number(form->Widget()->minimumHeight())}});
    for (int i = 0; i < form->MainMenu1->Items()->Count(); ++i)
        ReportMenu(form->MainMenu1->Items()->Items(i), QString::number(i));
    for (int t = 0; t < form->Panel1->ControlCount(); ++t) {
        const TControl *toolBar = form->Panel1->Controls(t);
        Report(QStringLiteral("toolbar"), {{"index", QString::number(t)},
                                           {"caption", toolBar->Caption()},
                                           {"exit", Flag(toolBar == form->ExitToolBar)},
                                           {"left", QString::number(toolBar->Left())},
                                           {"top", QString::number(toolBar->Top())},
                                           {"width", QString::number(toolBar->Width())},
                                           {"height", QString::number(toolBar->Height())}});
        // A toolbar that is not a TWinControl leaves bar null, and the loop reports no buttons for
        // it.
        const auto *bar = dynamic_cast<const TWinControl *>(toolBar);
        for (int b = 0; bar && b < bar->ControlCount(); ++b) {
            // Children other than speed buttons are skipped, while the button index b still counts
            // them, so the paths match Controls(b).
            const auto *button = dynamic_cast<const TSpeedButton *>(bar->Controls(b));
            if (!button)
                continue;
            const TBitmap *glyph = button->Glyph();
            Report(QStringLiteral("button"),
                   {{"path", QString::number(t) + u'.' + QString::number(b)},
                    {"left", QString::number(button->Left())},
                    {"top", QString::number(button->Top())},
                    {"width", QString::number(button->Width())},
                    {"height", QString::number(button->Height())},
                    {"flat", Flag(button->Flat())},
                    {"hint", button->Hint()},
                    {"glyph", QStringLiteral("%1x%2").arg(glyph->Width()).arg(glyph->Height())}});
        }
    }
    Report(QStringLiteral("status"), {{"text", form->StatusBar1->SimpleText()}});
}

// One line for each component the owner holds directly, with its name, class and three text
// properties; components those components own are not visited.
void ReportComponents(const TComponent *owner)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent *component = owner->Components(i);
        Report(QStringLiteral("component"), {{"name", component->Name()},
                                             {"class", component->ClassName()},
                                             {"caption", Text(component, "Caption")},
                                             {"hint", Text(component, "Hint")},
                                             {"text", Text(component, "Text")}});
    }
}

// Field 1 picks the top-level menu and field 2 its entry; a missing field reads as index 0 through
// value().
TMenuItem *MenuEntry(const QStringList &args)
{
    TMenuItem *item = frmMain->MainMenu1->Items()->Items(args.value(1).toInt());
    return item->Items(args.value(2).toInt());
}

// Field 1 picks a toolbar among Panel1's controls and field 2 a control on it; a missing field
// reads as 0.
TControl *ToolButton(const QStringList &args)
{
    auto *toolBar = dynamic_cast<TWinControl *>(frmMain->Panel1->Controls(args.value(1).toInt()));
    return toolBar->Controls(args.value(2).toInt());
}

// A key typed where the window's focus is, or into the window itself: F1, Enter, Escape or one letter.
void PressKey(QWidget *window, const QString &name)
{
    // Names map to their keys, an empty name to key 0, and any other name to its first character
    // in upper case, so "a" and "add" both give 'A'.
    const int key = name == QLatin1String("F1")       ? int(Qt::Key_F1)
                    : name == QLatin1String("Enter")  ? int(Qt::Key_Return)
                    : name == QLatin1String("Escape") ? int(Qt::Key_Escape)
                    : name.isEmpty()                  ? 0
                                                      : name[0].toUpper().unicode();
    // The focused widget takes the key only when it lies inside the window; otherwise the window
    // itself receives it.
    QWidget *target = QApplication::focusWidget();
    if (!target || !window->isAncestorOf(target))
        target = window;
    // Only a one-character name carries text, so "a" types "a" while "Enter" carries none; a press
    // is sent with no release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, name.size() == 1 ? name : QString());
    QCoreApplication::sendEvent(target, &press);
}

// Creates the flag file and blocks until something outside removes it or 60 seconds pass. The
// event loop does not run meanwhile, and a flag that cannot be created returns at once.
void Pause(const QString &flag)
{
    if (QFile file(flag); !file.open(QIODevice::WriteOnly))
        return;
    const QDeadlineTimer deadline(60000);
    while (QFile::exists(flag) && !deadline.hasExpired())
        QThread::msleep(10);
}

// A command ends as the user's click does when control returns to the event loop: what the program leaves for
// that moment (a settings store failure that the rest of the action does not wait for again, the action's look at
// the store) ends with it, so the next command is an action of its own. Inside a modal window only what its
// commands left ends, as in the window's own loop.
void EndUserAction()
{
    // Delivers what the command posted first, then sends the deferred deletions that processEvents
    // alone leaves. These include the settings store's failure note and action mark, both made
    // with deleteLater.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cursor the program shows now.
QString ShownCursor()
{
    // No override cursor reads "normal", a wait cursor "busy", and any other override shape
    // "other".
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return !cursor ? QStringLiteral("normal") : cursor->shape() == Qt::WaitCursor ? QStringLiteral("busy")
                                                                                  : QStringLiteral("other");
}

// Runs the script and answers every modal window the program or a plug-in opens, keeping the
// script position and the queued answers it shares between those paths.
class TAutomation : public QObject {
    Q_OBJECT
public:
    // The hooks and the filter are in place before the main window is awaited, so modal windows
    // and help requests during start-up are already answered and reported.
    explicit TAutomation(QStringList script) : script_(std::move(script))
    {
        // Whatever AnswerModal returns becomes the modal window's result.
        SetModalHook([this](const TModalRequest &request) { return AnswerModal(request); });
        SetHelpHook([this](const THelpRequest &request) {
            Report(QStringLiteral("help"), {{"file", request.File},
                                            {"command", QString::number(request.Command)},
                                            {"data", request.Command == HELP_CONTEXT ? QString::number(request.Data)
                                                                                      : QString()}});
            // Help is really shown only after a "show-help" command; before that it is only
            // reported.
            if (showHelp_)
                ShowHelp(Application->Handle(), request);
        });
        // Files the program opens on the desktop, every module's help pages among them, are reported instead.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OpenFile");
        // Every shell request is reported and answered true.
        SetShellHook([](const QString &operation, const QString &file) {
            Report(QStringLiteral("shell"), {{"operation", operation}, {"file", file}});
            return true;
        });
        // A filter on the application object sees the events of every object in the process.
        QCoreApplication::instance()->installEventFilter(this);
        WaitForMainWindow();
    }
    // The URL handler names this object, so it is removed together with it.
    ~TAutomation() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Invokable because the URL handler is called by its name through the meta-object system.
    Q_INVOKABLE void OpenFile(const QUrl &url) { Report(QStringLiteral("file"), {{"path", url.toLocalFile()}}); }

protected:
    // The splash window's progress line, each time the splash is painted with a new one, and so the progress a
    // plug-in tells. And the modal windows of the plug-ins: each module has its own modal hook, so the host's
    // never hears of theirs; a modal window that is still up once the host's hook had its turn runs a modal
    // loop of its own and is answered here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Checked on every event while watching, so a busy cursor that comes and goes within one
        // command is still caught.
        if (watchingCursor_ && ShownCursor() == QLatin1String("busy"))
            sawBusyCursor_ = true;
        // A label painted again with the same caption is not reported a second time.
        if (event->type() == QEvent::Paint && frmSplash && watched == frmSplash->Label1->Widget()
            && frmSplash->Label1->Caption() != splashText_) {
            splashText_ = frmSplash->Label1->Caption();
            Report(QStringLiteral("splash"), {{"text", splashText_}});
        }
        if (event->type() == QEvent::Paint)
            ReportPluginProgress(watched);
        // The zero-delay timer lets the modal hook's show finish first. A window still visible and
        // modal afterwards runs its own modal loop and is answered here.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
                QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(widget)] {
                    if (window && window->isVisible() && window->isModal())
                        AnswerOwnModalLoop(window);
                });
        }
        // Events are only observed, never consumed.
        return false;
    }

private:
    // A "progress" line: the window that shows it, the text, and whether the busy cursor is on.
    void ReportPluginProgress(QObject *painted)
    {
        // Only the splash window's progress label and the progress window's panel count, and a
        // caption equal to the last one reported is ignored.
        const TControl *shown = nullptr;
        if (frmSplash && painted == frmSplash->ProgressLabel->Widget())
            shown = frmSplash->ProgressLabel;
        else if (frmProgress && painted == frmProgress->Panel1->Widget())
            shown = frmProgress->Panel1;
        if (!shown || shown->Caption() == progressText_)
            return;
        progressText_ = shown->Caption();
        const QCursor *cursor = QGuiApplication::overrideCursor();
        Report(QStringLiteral("progress"), {{"window", shown->Owner()->Name()},
                                            {"text", progressText_},
                                            {"busy", cursor && cursor->shape() == Qt::WaitCursor ? "1" : "0"}});
    }

    // Re-arms itself every 10 ms until the main window shows and the splash has gone, then starts
    // the script.
    void WaitForMainWindow()
    {
        QTimer::singleShot(10, this, [this] {
            if (frmMain && frmMain->Showing() && !frmSplash)
                RunScript();
            else
                WaitForMainWindow();
        });
    }

    void RunScript()
    {
        // The start-up was an action of its own.
        EndUserAction();
        // Stops when the lines run out, the main window is gone or the application is terminating.
        // Lines consumed by RunWhileShown advance next_ and are not run again here.
        while (next_ < script_.size() && frmMain && !Application->Terminated()) {
            Run(script_[next_++].split(u'\t'));
            EndUserAction();
        }
        // An empty or finished script still closes the main window.
        if (frmMain && !Application->Terminated())
            frmMain->Close();
    }

    // The script goes on while the modal window shows, until a command closes it or "end-modal" ends it; the
    // answer is its modal result. A form still up at the script's end is cancelled, a message box answered OK.
    int RunWhileShown(const TModalRequest &request)
    {
        // Guarded because a command may delete the window while the loop runs.
        const QPointer<QWidget> window = request.Window;
        const auto *form = dynamic_cast<const TForm *>(request.Source);
        while (next_ < script_.size() && frmMain && !Application->Terminated()) {
            const QStringList args = script_[next_++].split(u'\t');
            // "end-modal" returns its second field as the result, and 0 when that field is
            // missing.
            if (args.value(0) == QLatin1String("end-modal"))
                return args.value(1).toInt();
            Run(args);
            EndUserAction();
            // A modal result the commands gave the form ends the wait with that result.
            if (form && form->ModalResult() != mrNone)
                return form->ModalResult();
            // A window closed or deleted by a command ends the wait with mrNone.
            if (!window || !window->isVisible())
                return mrNone;
        }
        // Reached only when the script ran out while the window was still up.
        return request.Kind == mkMessageBox ? int(IDOK) : int(mrCancel);
    }

    // Field 0 names the command, and the others are its arguments: "click-menu", 1, 2 presses
    // entry 2 of top-level menu 1. Commands not matched here go to RunInWindow.
    void Run(const QStringList &args)
    {
        const QString &command = args.value(0);
        if (command == QLatin1String("dump"))
            ReportMainWindow();
        else if (command == QLatin1String("click"))
            PressControl(frmMain->FindComponent(args.value(1)));
        else if (command == QLatin1String("click-menu"))
            PressControl(MenuEntry(args));
        else if (command == QLatin1String("click-tool"))
            PressControl(ToolButton(args));
        else if (command == QLatin1String("key")) {
            // Without a third field the key goes to the main window; a named window that cannot be
            // found is reported as an error.
            QWidget *window = args.value(2).isEmpty() ? frmMain->Widget() : FindWindow(args.value(2));
            if (window)
                PressKey(window, args.value(1));
            else
                Report(QStringLiteral("error"), {{"window", args.value(2)}});
        } else if (command == QLatin1String("show-help"))
            showHelp_ = true;
        else if (command == QLatin1String("watch-cursor")) {
            // Starting a watch clears the earlier sighting; "cursor" reports the sighting and
            // stops watching.
            watchingCursor_ = true;
            sawBusyCursor_ = false;
        } else if (command == QLatin1String("cursor")) {
            Report(QStringLiteral("cursor"), {{"busy", Flag(sawBusyCursor_)}, {"now", ShownCursor()}});
            watchingCursor_ = false;
        }
        else if (command == QLatin1String("lookup")) {
            TmlLang *lang = frmMain->mlLang1;
            const QString &list = args.value(1);
            // "Locales" and "DlgsCaptions" pick their lists; any other name falls back to the
            // strings list.
            TStrings *entries = list == QLatin1String("Locales")        ? lang->Locales()
                                : list == QLatin1String("DlgsCaptions") ? lang->DlgsCaptions()
                                                                        : lang->Strings();
            Report(QStringLiteral("lookup"), {{"list", list},
                                              {"name", args.value(2)},
                                              {"text", lang->LookupListEntry(entries, args.value(2), true)}});
        } else if (command == QLatin1String("hover-menu"))
            MenuEntry(args)->QtAction()->hover();
        else if (command == QLatin1String("hover-tool")) {
            // The same point (1,1) is given as local, scene and global position.
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(ToolButton(args)->Widget(), &enter);
        } else if (command == QLatin1String("memory")) {
            // The hook set here keeps the given total and load for every later memory query in the
            // run.
            const quint64 total = args.value(1).toULongLong();
            const quint32 load = args.value(2).toUInt();
            SetMemoryStatusHook([total, load](TMemoryStatus &status) {
                status.TotalPhys = total;
                status.MemoryLoad = load;
            });
        } else if (command == QLatin1String("answer"))
            answers_.push_back({false, args.mid(1)});
        else if (command == QLatin1String("modal"))
            answers_.push_back({true, {}});
        else if (command == QLatin1String("wait")) {
            // A local event loop, unlike "pause", keeps timers and painting running while the
            // script waits.
            QEventLoop loop;
            QTimer::singleShot(args.value(1).toInt(), &loop, &QEventLoop::quit);
            loop.exec();
        } else if (command == QLatin1String("pause"))
            Pause(args.value(1));
        else if (command == QLatin1String("close") && args.value(1).isEmpty())
            frmMain->Close();
        else if (!command.isEmpty() && !RunInWindow(command, args))
            Report(QStringLiteral("error"), {{"unknown", command}});
    }

    // The commands that address a window by name, any module's.
    static bool RunInWindow(const QString &command, const QStringList &args)
    {
        // Field 1 names the window and field 2 a component in it; "windows" needs neither.
        if (command == QLatin1String("windows")) {
            ReportWindows();
            return true;
        }
        // The window and component are looked up before any command is matched. control is null
        // when the component is not a TControl.
        QWidget *window = FindWindow(args.value(1));
        TComponent *component = WindowComponent(window, args.value(2));
        const auto *control = dynamic_cast<const TControl *>(component);
        if (command == QLatin1String("controls"))
            ReportControls(window);
        else if (command == QLatin1String("status"))
            ReportStatus(window);
        else if (command == QLatin1String("menu"))
            ChooseMenuEntry(window, args.value(2).toInt(), args.value(3).toInt());
        else if (command == QLatin1String("grid"))
            ReportGrid(control);
        else if (command == QLatin1String("header"))
            ClickHeader(control, args.value(3).toInt());
        else if (command == QLatin1String("select") || command == QLatin1String("dblclick"))
            ClickRow(control, args.value(3).toInt(), command == QLatin1String("dblclick"));
        else if (command == QLatin1String("press"))
            PressControl(component);
        else if (command == QLatin1String("set"))
            SetValue(control, args.value(3));
        else if (command == QLatin1String("choose"))
            ChooseItem(control, args.value(3).toInt());
        else if (command == QLatin1String("drag"))
            DragControl(control, {args.value(3).toInt(), args.value(4).toInt()},
                        {args.value(5).toInt(), args.value(6).toInt()});
        else if (command == QLatin1String("close") && window)
            window->close();
        else if (command == QLatin1String("shot")) {
            // Field 2 is the picture file, and field 3 an optional component whose widget is
            // pictured instead of the whole window.
            const auto *shown = dynamic_cast<const TControl *>(WindowComponent(window, args.value(3)));
            SavePicture(shown ? shown->Widget() : window, args.value(2));
        } else if (command == QLatin1String("mouse-down"))
            MouseStep(control, QEvent::MouseButtonPress, {args.value(3).toInt(), args.value(4).toInt()});
        else if (command == QLatin1String("mouse-move"))
            MouseStep(control, QEvent::MouseMove, {args.value(3).toInt(), args.value(4).toInt()});
        else if (command == QLatin1String("mouse-up"))
            MouseStep(control, QEvent::MouseButtonRelease, {args.value(3).toInt(), args.value(4).toInt()});
        else
            return false;
        // An unknown window name is reported after the matched command has been given its null
        // window.
        if (!window)
            Report(QStringLiteral("error"), {{"window", args.value(1)}});
        return true;
    }

    // Sorts the window into a form, a message box or another dialog, then answers it from the same
    // queue the modal hook uses.
    void AnswerOwnModalLoop(QWidget *window)
    {
        auto *form = dynamic_cast<TForm *>(ControlOfWidget(window));
        auto *box = qobject_cast<QMessageBox *>(window);
        const TModalKind kind = form ? mkForm : box ? mkMessageBox : mkCommonDialog;
        const int answer = AnswerModal({kind, form, window, window->windowTitle(), box ? box->text() : QString()});
        // A result the actions gave the form, by a key or a button, stands unless the answer names one.
        if (form && (answer != mrNone || form->ModalResult() == mrNone))
            form->SetModalResult(answer != mrNone ? answer : mrCancel);
        else if (box)
            box->done(answer);
        else if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(answer ? QDialog::Accepted : QDialog::Rejected);
    }

    // Reports the window, then takes the oldest queued answer. With no answer queued, a form is
    // cancelled, a message box gets OK and a dialog 0.
    int AnswerModal(const TModalRequest &request)
    {
        const QString kind = request.Kind == mkForm          ? QStringLiteral("form")
                             : request.Kind == mkMessageBox ? QStringLiteral("message")
                                                            : QStringLiteral("dialog");
        Report(QStringLiteral("modal"), {{"kind", kind},
                                         {"class", request.Source ? request.Source->ClassName() : QString()},
                                         {"caption", request.Caption},
                                         {"text", request.Text}});
        // Only forms list their components.
        if (request.Kind == mkForm)
            ReportComponents(static_cast<const TComponent *>(dynamic_cast<const TForm *>(request.Source)));
        // An open dialog also reports its title, filter, file name and the captions of its
        // controls.
        if (const auto *dialog = dynamic_cast<const TOpenDialog *>(request.Source))
            Report(QStringLiteral("dialog"), {{"title", dialog->Title()},
                                              {"filter", dialog->Filter()},
                                              {"filename", dialog->FileName()},
                                              {"filetype", dialog->ControlText(stc2)},
                                              {"name", dialog->ControlText(stc3)},
                                              {"lookin", dialog->ControlText(stc4)},
                                              {"readonly", dialog->ControlText(chx1)},
                                              {"help", dialog->ControlText(pshHelp)},
                                              {"open", dialog->ControlText(IDOK_BUTTON)},
                                              {"cancel", dialog->ControlText(IDCANCEL_BUTTON)}});
        ReportCommonDialog(request.Window);
        if (answers_.empty())
            return request.Kind == mkForm ? mrCancel : request.Kind == mkMessageBox ? IDOK : 0;
        // Answers are used in the order the script queued them, one per modal window.
        const TAnswer answer = answers_.front();
        answers_.erase(answers_.begin());
        // A "modal" line hands the window to the script's next lines instead of answering at once.
        if (answer.Stay)
            return RunWhileShown(request);
        // Fields after the first are actions on the window, and the first is the result: "1" and
        // "set=Edit1:abc" set Edit1 to "abc" and then return 1.
        for (const QString &action : answer.Fields.mid(1))
            Act(request, action);
        return answer.Fields.value(0).toInt();
    }

    // An action reads "target=value". Without '=', indexOf gives -1, so both target and value
    // become the whole action.
    static void Act(const TModalRequest &request, const QString &action)
    {
        const qsizetype equals = action.indexOf(u'=');
        const QString target = action.left(equals);
        const QString value = action.mid(equals + 1);
        const auto *form = dynamic_cast<const TForm *>(request.Source);
        // The common dialog's own targets are tried before the ones below.
        if (ActOnCommonDialog(request.Window, target, value))
            return;
        if (target == QLatin1String("shot")) {
            SavePicture(request.Window, value);
        } else if (target == QLatin1String("file")) {
            if (auto *dialog = qobject_cast<QFileDialog *>(request.Window))
                dialog->selectFile(value);
        } else if (target == QLatin1String("key")) {
            if (form)
                PressKey(form->Widget(), value);
        } else if (target == QLatin1String("click")) {
            if (form)
                PressControl(form->FindComponent(value));
        } else if (target == QLatin1String("set") || target == QLatin1String("choose")) {
            // The value reads "component:text", so "Edit1:abc" addresses Edit1 with "abc", or with
            // an item index for "choose".
            const qsizetype colon = value.indexOf(u':');
            const auto *control =
                form ? dynamic_cast<const TControl *>(form->FindComponent(value.left(colon))) : nullptr;
            if (target == QLatin1String("set"))
                SetValue(control, value.mid(colon + 1));
            else
                ChooseItem(control, value.mid(colon + 1).toInt());
        } else if (form) {
            // Any other target reads "Component.property" and sets that Qt property by name to the
            // value's text.
            const qsizetype dot = target.indexOf(u'.');
            if (TComponent *component = form->FindComponent(target.left(dot)))
                component->setProperty(qPrintable(target.mid(dot + 1)), value);
        }
    }

    // An "answer" line's fields, or a "modal" line's wish to keep the window open for the commands after it.
    struct TAnswer {
        // Set by a "modal" line, which keeps the window open for the following commands.
        bool Stay;
        // An "answer" line's fields after the command: the result first, then the actions.
        QStringList Fields;
    };

    // Split into lines at start, with empty lines dropped.
    QStringList script_;
    // The next line to run, shared by RunScript and RunWhileShown.
    qsizetype next_ = 0;
    // Queued answers, consumed from the front.
    std::vector<TAnswer> answers_;
    // The last splash caption reported.
    QString splashText_;
    // Set by "show-help"; until then help requests are only reported.
    bool showHelp_ = false;
    // Set by "watch-cursor" and cleared by "cursor".
    bool watchingCursor_ = false;
    // Whether a busy cursor was seen since the watch began.
    bool sawBusyCursor_ = false;
    // The last progress text reported.
    QString progressText_;
};
} // namespace

// Does nothing when ORMEL_AUTOMATION is unset. A file that cannot be opened gives an empty script,
// which only closes the main window once it is up.
void StartAutomation()
{
    const QString scriptFile = qEnvironmentVariable("ORMEL_AUTOMATION");
    if (scriptFile.isEmpty())
        return;
    QFile file(scriptFile);
    QStringList script;
    if (file.open(QIODevice::ReadOnly))
        script = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    (new TAutomation(script))->setParent(QCoreApplication::instance());
}

#include "Automation.moc"
