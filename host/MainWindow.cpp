/*
 * Builds the host's main window in code and turns each loaded plug-in into a menu on the bar and a
 * small tool bar docked on the top panel. The constructor only lays out components and texts. At
 * OnCreate, FormCreate reads the data file setting, registers the plug-ins, adds the exit bar and
 * then moves Tools and Help to the end of the bar. Registration hands each plug-in pointers to the
 * shared cells DataLineEntry and dataManager_. A data manager is also given the data file and a
 * change callback, and that callback reaches every plug-in's OnDataUpdate through the frmMain
 * global. Language switches go through the dispatcher, and mlLang1ChangeLanguage then asks every
 * plug-in again for its texts.
 */
#include "MainWindow.h"

#include "AboutDialog.h"
#include "DataFileProblems.h"
#include "LangEntry.h"
#include "OptionsDialog.h"
#include "PluginManager.h"
#include "SplashWindow.h"
#include "classes/SaveFile.h"
#include "controls/Edit.h"
#include "controls/Image.h"
#include "controls/ImageList.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "dynlib/DynLib.h"
#include "forms/Application.h"
#include "forms/ToolkitLanguage.h"
#include "menus/Menus.h"
#include "mlFormStorage.h"
#include "mlLang.h"
#include "mlLangDispatcher.h"
#include "platform/Help.h"
#include "registry/Registry.h"
#include "registry/RegistryStore.h"
#include "rtl/Codec1251.h"
#include "rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

// Set by the constructor and cleared by the destructor. DataChangeNotify is static and finds the
// window only through this global, so it does nothing while the global is null.
TfrmMain *frmMain = nullptr;

namespace {
// Both the data file setting and, through mlFormStorage1's subkey, the stored language live under
// this one key.
const QString SettingsKey = QStringLiteral("Software\\Kelmar\\OrmelSW");

// Plug-ins hand their texts over as Windows-1251 C strings. A null pointer becomes a null QString
// instead of being passed to strlen.
QString FromPlugin(const char *text) { return text ? FromCp1251(text, qsizetype(std::strlen(text))) : QString(); }

// The item is owned by `owner`, which frees it, and it is appended last under `parent`, so the
// order of these calls is the order of the menu.
TMenuItem *NewMenuItem(TComponent *owner, const QString &name, TMenuItem *parent, const QString &caption,
                       const QString &hint = {})
{
    auto *item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetHint(hint);
    parent->Add(item);
    return item;
}

// A plug-in's small tool bar, or the exit button's: a borderless form put on the panel at the left, after the
// tool bars already there (left-aligned controls keep the order of their positions).
void DockToolBar(TForm *toolBar, int width, TPanel *panel)
{
    // The undock size lets a bar dragged off the panel keep its width and the panel's 30-pixel
    // height.
    toolBar->SetUndockWidth(width);
    toolBar->SetUndockHeight(30);
    toolBar->SetBorderStyle(bsNone);
    toolBar->SetAlign(alLeft);
    toolBar->SetWidth(width);
    // Finds the right edge of the rightmost control. For example, with bars at 0..81 and 81..134,
    // right is 134 and the new bar starts there.
    int right = 0;
    for (int i = 0; i < panel->ControlCount(); ++i)
        right = qMax(right, panel->Controls(i)->Left() + panel->Controls(i)->Width());
    toolBar->SetLeft(right);
    toolBar->SetParent(panel);
    toolBar->Show();
}

// What a plug-in says about one item, asked for all of them before the window builds anything.
struct TPluginItem {
    QString Caption;
    QString Hint;
    TNotifyEvent Command;
    // Each item gets its own bitmap, which takes the handle the plug-in returns. Holding a
    // unique_ptr makes items move-only, so the vector is sized once and filled in place.
    std::unique_ptr<TBitmap> Glyph = std::make_unique<TBitmap>();
};

// A flat 25×25 button at top 3 on a 30-high bar. The button is parented to the bar but owned by
// the window.
TSpeedButton *NewToolButton(TComponent *owner, TForm *toolBar, int left, const QString &hint)
{
    auto *button = new TSpeedButton(owner);
    button->SetParent(toolBar);
    button->SetFlat(true);
    button->SetBounds(left, 3, 25, 25);
    button->SetHint(hint);
    button->SetVisible(true);
    return button;
}
} // namespace

// Lays out every component in code. Event handlers are attached last, so nothing fires on a
// half-built window before EndLoading.
TfrmMain::TfrmMain(TComponent *owner) : TForm(owner)
{
    // The plug-ins' change routine reaches the window through the global, from its first moment on.
    frmMain = this;
    BeginLoading();
    SetName(QStringLiteral("frmMain"));
    SetCaption(QStringLiteral("Ormel Software Environment"));
    SetBorderIcons(biSystemMenu | biMinimize);
    Constraints()->SetMinWidth(550);
    SetBounds(0, 0, 550, 100);
    SetHelpContext(10);
    SetHelpFile(QStringLiteral("ROSTREL.hlp"));
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetSize(8);

    // Never shown. Its 16×16 bitmap is the scratch mask that AddPluginMenu redraws for each
    // plug-in glyph.
    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetParent(this);
    Image1->SetBounds(8, 8, 16, 16);
    Image1->SetVisible(false);
    Image1->SetHint(QStringLiteral("1"));
    Image1->Picture()->Bitmap()->SetSize(16, 16);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(alBottom);
    StatusBar1->SetHeight(19);
    StatusBar1->SetSimplePanel(true);
    StatusBar1->Font()->SetName(QStringLiteral("Tahoma"));
    StatusBar1->Font()->SetCharset(RUSSIAN_CHARSET);

    // The dock site for every tool bar. Its height, together with the status bar's, sets the
    // minimum height in FormConstrainedResize.
    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(35);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetDockSite(true);
    Panel1->SetShowHint(true);
    Panel1->SetCaption(QString());

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName(QStringLiteral("MainMenu1"));
    TMenuItem *bar = MainMenu1->Items();
    // Tools and Help are created first, so plug-in menus are inserted around them; FormCreate
    // later moves the two to the end.
    Tools1 = NewMenuItem(this, QStringLiteral("Tools1"), bar, QStringLiteral("&Tools"));
    Tools1->SetHelpContext(30);
    Language1 = NewMenuItem(this, QStringLiteral("Language1"), Tools1, QStringLiteral("&Language"),
                            QStringLiteral("Change interface language"));
    Russian1 = NewMenuItem(this, QStringLiteral("Russian1"), Language1, QStringLiteral("&Russian"),
                           QStringLiteral("Russian user interface"));
    Russian1->SetTag(2);
    // Russian shares English1Click, which takes the language from the sender's Tag: 2 for Russian
    // and 1 for English, the same values mlLang1ChangeLanguage checks.
    Russian1->SetOnClick(MakeEvent<&TfrmMain::English1Click>(this));
    English1 = NewMenuItem(this, QStringLiteral("English1"), Language1, QStringLiteral("&English"),
                           QStringLiteral("English user interface"));
    English1->SetTag(1);
    English1->SetChecked(true);
    English1->SetOnClick(MakeEvent<&TfrmMain::English1Click>(this));
    N2 = NewMenuItem(this, QStringLiteral("N2"), Tools1, QStringLiteral("-"));
    Options1 = NewMenuItem(this, QStringLiteral("Options1"), Tools1, QStringLiteral("&Options"),
                           QStringLiteral("Change options"));
    Options1->SetOnClick(MakeEvent<&TfrmMain::Options1Click>(this));
    Help1 = NewMenuItem(this, QStringLiteral("Help1"), bar, QStringLiteral("&Help"));
    Help1->SetHelpContext(40);
    Contents1 = NewMenuItem(this, QStringLiteral("Contents1"), Help1, QStringLiteral("&Contents"),
                            QStringLiteral("Show help file"));
    Contents1->SetOnClick(MakeEvent<&TfrmMain::Contents1Click>(this));
    Index1 = NewMenuItem(this, QStringLiteral("Index1"), Help1, QStringLiteral("&Index"),
                         QStringLiteral("Search on help"));
    Index1->SetOnClick(MakeEvent<&TfrmMain::Index1Click>(this));
    N1 = NewMenuItem(this, QStringLiteral("N1"), Help1, QStringLiteral("-"));
    About1 = NewMenuItem(this, QStringLiteral("About1"), Help1, QStringLiteral("&About..."),
                         QStringLiteral("Display about box"));
    About1->SetOnClick(MakeEvent<&TfrmMain::About1Click>(this));

    ImageList1 = new TImageList(this);
    ImageList1->SetName(QStringLiteral("ImageList1"));
    ImageList1->SetBkColor(clSilver);
    // Plug-in glyphs are added here together with their masks, and menu items refer to them by the
    // index Add returns.
    MainMenu1->SetImages(ImageList1);
    SetMenu(MainMenu1);

    mlFormStorage1 = new TmlFormStorage(this);
    mlFormStorage1->SetName(QStringLiteral("mlFormStorage1"));
    // ApplyStoredLanguage and StoreLanguage open this subkey, so the language value sits beside
    // DataFile.
    mlFormStorage1->SetSubKey(SettingsKey);

    mlLangDispatcher1 = new TmlLangDispatcher(this);
    mlLangDispatcher1->SetName(QStringLiteral("mlLangDispatcher1"));
    // English at construction; ApplyStoredLanguage replaces it with the stored value once plug-ins
    // start loading.
    mlLangDispatcher1->SetActiveLanguage(1);
    mlLangDispatcher1->SetNumOfLanguages(2);
    TStringList names;
    names.SetCommaText(QStringLiteral("ENGLISH,RUSSIAN"));
    mlLangDispatcher1->SetLangNames(&names);

    mlLang1 = new TmlLang(this);
    mlLang1->SetName(QStringLiteral("mlLang1"));
    mlLang1->SetLangDelim(2);
    FillLanguageTexts();
    mlLang1->SetNumOfLanguages(2);
    // A switch rewrites the plug-ins' windows too, which takes its time on a large journal.
    mlLang1->SetChangingCursor(crHourGlass);
    mlLang1->SetLangDispatcher(mlLangDispatcher1);
    mlLang1->SetOnChangeLanguage(MakeEvent<&TfrmMain::mlLang1ChangeLanguage>(this));
    // These components are left out of translation: the hidden image, the panel, both separators,
    // the plug-in manager and the non-visual components.
    names.SetCommaText(QStringLiteral("IMAGE1,PANEL1,N2,N1,PM,MLFORMSTORAGE1,MLLANG1,MLLANGDISPATCHER1,IMAGELIST1"));
    mlLang1->SetDoNotTranslate(&names);
    mlLang1->SetNeedAllDlgs(true);

    // OnLoadPlugIn fires for each plug-in as it loads and OnLoadComplete fires once at the end.
    // Both re-apply the stored language and update the splash text.
    PM = new TmlPluginManager(this);
    PM->SetName(QStringLiteral("PM"));
    PM->SetOnLoadPlugIn(MakeEvent<&TfrmMain::PMLoadPlugIn>(this));
    PM->SetOnLoadComplete(MakeEvent<&TfrmMain::PMLoadComplete>(this));

    SetOnCreate(MakeEvent<&TfrmMain::FormCreate>(this));
    SetOnShow(MakeEvent<&TfrmMain::FormShow>(this));
    SetOnConstrainedResize(MakeEvent<&TfrmMain::FormConstrainedResize>(this));
    EndLoading();
}

// Application's hint and exception handlers are cleared only while they still point at this
// window, so handlers set by another object stay in place.
TfrmMain::~TfrmMain()
{
    // Plug-ins unloaded from here on must not reach a window that is going.
    if (frmMain == this)
        frmMain = nullptr;
    if (Application->OnHint().Data == this)
        Application->SetOnHint({});
    if (Application->OnException().Data == this)
        Application->SetOnException({});
}

// 1 means English and 2 means Russian, as the menu Tags and mlLang1ChangeLanguage use them.
int TfrmMain::ActiveLanguage() const { return mlLangDispatcher1->ActiveLanguage; }

// Both languages' texts of the window, as its resource holds them.
void TfrmMain::FillLanguageTexts()
{
    // Each entry gives the English and Russian words for one key, which is a component name or a
    // string id.
    const auto add = [this](TStrings *list, const QString &name, const QString &english, const QString &russian) {
        AddLangEntry(mlLang1, list, name, english, russian);
    };
    // The locale texts stay those the component recorded at its creation, in the first language, but split by
    // this window's delimiter like every other entry.
    mlLang1->ReplaceDelimiter(QChar(1), QChar(mlLang1->LangDelim()));
    TStrings *captions = mlLang1->Captions();
    add(captions, "TfrmMain", "Ormel Software Environment", "Ormel Software Environment");
    add(captions, "Tools1", "&Tools", "&Сервис");
    add(captions, "Language1", "&Language", "&Язык");
    add(captions, "Russian1", "&Russian", "&Русский");
    add(captions, "English1", "&English", "&Английский");
    add(captions, "Options1", "&Options", "&Настройки");
    add(captions, "Help1", "&Help", "&Помощь");
    add(captions, "Contents1", "&Contents", "&Содержание");
    add(captions, "Index1", "&Index", "&Поиск");
    add(captions, "About1", "&About...", "&О программе...");

    TStrings *hints = mlLang1->Hints();
    add(hints, "TfrmMain", "", "");
    add(hints, "Language1", "Change interface language", "Сменить язык интерфейса пользователя");
    add(hints, "Russian1", "Russian user interface", "Русский язык интерфейса");
    add(hints, "English1", "English user interface", "Английский язык интерфейса");
    add(hints, "Options1", "Change options", "Изменить наcтройки");
    add(hints, "Contents1", "Show help file", "Показать файл помощи");
    add(hints, "Index1", "Search on help", "Поиск по файлу помощи");
    add(hints, "About1", "Display about box", "Сведения о программе");

    add(mlLang1->Fonts(), "TfrmMain", "MS Sans Serif", "MS Sans Serif");
    add(mlLang1->Fonts(), "StatusBar1", "Tahoma", "");
    add(mlLang1->CharSets(), "TfrmMain", "DEFAULT_CHARSET", "DEFAULT_CHARSET");
    add(mlLang1->CharSets(), "StatusBar1", "RUSSIAN_CHARSET", "RUSSIAN_CHARSET");
    // Switching language also switches the form's own help file, in step with Application's help
    // file, which is set in mlLang1ChangeLanguage.
    add(mlLang1->OtherStrings(), "TfrmMain.HelpFile", "ROSTREL.hlp", "rostrel_ru.hlp");

    TStrings *strings = mlLang1->Strings();
    // IDS_0 and IDS_1 are the splash progress texts, and IDS_2 is the exit button's hint.
    add(strings, "IDS_0", "All plugins loaded.", "Все модули загружены.");
    add(strings, "IDS_1", "Loading plugin: ", "Загрузка модуля: ");
    add(strings, "IDS_2", "Exit from Ormel Software Environment", "Выход из программного комплекса Ormel");
    // What is wrong with a data file, and what the program does about it (DataFileProblems.h).
    add(strings, "IDS_3",
        "The data file \"%s\" named in the options cannot be used: %s. The program uses its default journal instead.",
        "Файл данных «%s», заданный в настройках, не может быть использован: %s. Вместо него программа использует "
        "журнал по умолчанию.");
    // Used by RegisterPlugins when a data manager's journal cannot be read; the second %s is
    // JournalReadProblem's cause.
    add(strings, "IDS_4",
        "The data journal \"%s\" cannot be read: %s. The program starts without its records and leaves the file as "
        "it is.",
        "Не удаётся прочитать журнал данных «%s»: %s. Программа запускается без его записей и оставляет файл без "
        "изменений.");
    // Used by Options1Click when the chosen file is refused; the cause comes from
    // NewDataFileProblem.
    add(strings, "IDS_5",
        "The data file \"%s\" cannot be used: %s. The setting is not stored; the program keeps its data file.",
        "Файл данных «%s» не может быть использован: %s. Настройка не сохранена, программа продолжает работать с "
        "прежним файлом данных.");
    // IDS_6 to IDS_12 are the causes returned by the DataFileProblems functions, and each is
    // placed into IDS_3, IDS_4 or IDS_5.
    add(strings, "IDS_6", "it is a folder", "это папка");
    add(strings, "IDS_7", "it is not a regular file", "это не обычный файл");
    add(strings, "IDS_8", "it is a link to \"%s\", which does not exist", "это ссылка на несуществующий файл «%s»");
    add(strings, "IDS_9", "there is no permission to read it", "нет прав на его чтение");
    add(strings, "IDS_10", "the folder \"%s\" does not exist", "папки «%s» не существует");
    add(strings, "IDS_11", "there is no permission to create a file in the folder \"%s\"",
        "нет прав на создание файла в папке «%s»");
    add(strings, "IDS_12",
        "its name holds characters outside the Windows-1251 code page, which the data manager cannot take: %s",
        "в его имени есть символы вне кодовой страницы Windows-1251, которые менеджер данных не принимает: %s");
    // StoreLanguage wraps the store's own error message in this text.
    add(strings, "IDS_13",
        "The language is used from now on, but it is not stored: the next start comes up in the language stored "
        "before. %s",
        "Язык используется с этого момента, но не сохранён: при следующем запуске программа откроется на прежнем "
        "языке. %s");
    AddHelpStrings(mlLang1);

    TStrings *dialogs = mlLang1->DlgsCaptions();
    // The list starts empty, so it holds only the message box captions and the file dialog texts
    // added below.
    dialogs->Clear();
    AddMessageBoxCaptions(mlLang1, dialogs);
    add(dialogs, "Open", "&Open", "&Открыть");
    add(dialogs, "Look in:", "Look &in:", "&Папка");
    add(dialogs, "File name:", "File &name:", "&Имя файла:");
    add(dialogs, "Files of type:", "Files of &type:", "&Тип файлов:");
    add(dialogs, "Read-only", "&Read-only", "");
    add(dialogs, "Save", "&Save", "");
    add(dialogs, "Drives:", "&Drives:", "");
    add(dialogs, "Save in:", "Save &in:", "");
    add(dialogs, "Save as type:", "Save as &type:", "");
}

// Any exception, whether from opening the key or from reading the value, leaves the dispatcher on
// English (1).
void TfrmMain::ApplyStoredLanguage()
{
    try {
        TRegistry registry;
        registry.OpenKey(mlFormStorage1->SubKey(), true);
        mlLangDispatcher1->SetActiveLanguage(registry.ReadInteger(QStringLiteral("Language")));
    } catch (...) {
        mlLangDispatcher1->SetActiveLanguage(1);
    }
}

// The current folder is changed first so that relative file names are resolved in the program's
// folder; if the change fails, the thrown error stops the window's creation.
void TfrmMain::FormCreate(TObject *)
{
    if (!QDir::setCurrent(ProgramFolder()))
        throw EInOutError(QStringLiteral("Cannot change to the program's folder %1")
                              .arg(QDir::toNativeSeparators(ProgramFolder())));
    Application->SetOnHint(MakeEvent<&TfrmMain::ShowAppHint>(this));
    Application->SetOnException(MakeEvent<&TfrmMain::ShowAppException>(this));

    // The shared cells start empty before any plug-in can fill them, and the setting is read
    // before registration because RegisterPlugin hands DataFile to the data manager.
    DataLineEntry = nullptr;
    dataManager_ = nullptr;
    DataFile.clear();
    ReadDataFileSetting();

    RegisterPlugins();
    // The exit bar is added after every plug-in bar, so DockToolBar places it at the far right.
    AddExitToolBar();
    TMenuItem *bar = MainMenu1->Items();
    // Both menus are moved to the last index in turn. For example, [Tools, Help, P1, P2] becomes
    // [Help, P1, P2, Tools] and then [P1, P2, Tools, Help].
    Tools1->SetMenuIndex(bar->Count() - 1);
    Help1->SetMenuIndex(bar->Count() - 1);
}

// A setting that cannot be read is reported; the data manager then keeps its own file.
void TfrmMain::ReadDataFileSetting()
{
    TRegistry registry;
    try {
        // If the key does not open and the store gives no error text, DataFile simply stays empty
        // and no file is handed to the data manager.
        if (registry.OpenKey(SettingsKey, true))
            DataFile = registry.ReadString(QStringLiteral("DataFile"));
        else if (!registry.LastError().isEmpty())
            throw ERegistryException(registry.LastError());
    } catch (const Exception &error) {
        Report(QStringLiteral("The data file setting cannot be read: %1; the data manager keeps its own file.")
                   .arg(error.Message()));
    }
}

// A plug-in that fails is reported and skipped, and the window is finished without it: it leaves nothing in the
// cells the plug-ins share (a data manager whose journal could not be read reaches no other plug-in, so nothing
// they do can rewrite that journal), and it is called no more. A journal that could not be read is told as such.
void TfrmMain::RegisterPlugins()
{
    // Plug-ins are registered in the manager's order, and each one sees the shared cells as the
    // earlier ones left them.
    for (int i = 0; i < PM->Count(); ++i) {
        TPluginInfo *info = PM->PlugIn(i);
        // The cells are saved before each plug-in so that leaveOut can restore them if it throws.
        // Clearing OnDataUpdate makes DataChangeNotify skip that plug-in.
        const TDataLineProc dataLineEntry = DataLineEntry;
        TDataManager *const dataManager = dataManager_;
        const auto leaveOut = [&] {
            DataLineEntry = dataLineEntry;
            dataManager_ = dataManager;
            info->OnDataUpdate = nullptr;
        };
        try {
            RegisterPlugin(info);
        } catch (const EJournalUnreadable &error) {
            leaveOut();
            Warn(Format(mlLang1->LookupString(QStringLiteral("IDS_4")),
                        {QDir::toNativeSeparators(error.FileName),
                         JournalReadProblem(mlLang1, error.FileName, error.Message())}));
        } catch (...) {
            // Any other exception, of any type, is reported as a plug-in failure, and the loop
            // goes on with the next plug-in.
            const QString failure = PluginFailure(info->FileName);
            leaveOut();
            Report(failure);
        }
    }
}

void TfrmMain::RegisterPlugin(TPluginInfo *info)
{
    std::uint8_t isDataManager = 0;
    // The plug-in writes into DataLineEntry, dataManager_ and isDataManager through the pointers
    // and returns how many menu items it offers.
    const int itemCount = info->RegisterPlugin(Application->Handle(), &DataLineEntry, &isDataManager, &dataManager_,
                                               mlLangDispatcher1);
    Application->ProcessMessages();
    // Only a data manager is looked up for the change subscription and handed the data file. A
    // missing entry point is skipped without a message.
    if (isDataManager != 0) {
        const auto subscribe = reinterpret_cast<TRegisterChangeDataEventProc>(
            GetProcAddress(info->ModuleHandle, PluginEntry::RegisterChangeDataEvent));
        if (!DataFile.isEmpty()) {
            // The name is checked before it crosses to the plug-in in Windows-1251. A refused name
            // is warned of and not loaded, so the data manager keeps its own journal.
            if (const QString problem = DataFileProblem(mlLang1, DataFile); !problem.isEmpty())
                Warn(Format(mlLang1->LookupString(QStringLiteral("IDS_3")),
                            {QDir::toNativeSeparators(DataFile), problem}));
            else if (const auto load = reinterpret_cast<TLoadDataFromFileProc>(
                         GetProcAddress(info->ModuleHandle, PluginEntry::LoadDataFromFile)))
                load(ToCp1251(DataFile).constData());
        }
        // The subscription does not depend on the data file, and the callback is the static
        // DataChangeNotify.
        if (subscribe)
            subscribe(&TfrmMain::DataChangeNotify);
    }
    AddPluginMenu(info, itemCount);
}

// A blank main name gives no menu and no tool bar, so info->MenuItem stays unset and
// UpdatePluginTexts skips the plug-in.
void TfrmMain::AddPluginMenu(TPluginInfo *info, int itemCount)
{
    const int language = ActiveLanguage();
    const QString name = FromPlugin(info->GetMainName(language));
    if (Trim(name).isEmpty())
        return;
    // A negative count gives no items. Plug-in item numbers start at 1, so item j goes into slot
    // j-1.
    std::vector<TPluginItem> items(size_t(qMax(itemCount, 0)));
    for (int j = 1; j <= itemCount; ++j) {
        TPluginItem &item = items[size_t(j - 1)];
        item.Caption = FromPlugin(info->GetItemName(j, language));
        item.Hint = FromPlugin(info->GetItemHint(j, language));
        info->GetItemCommand(&item.Command, j);
        item.Glyph->SetHandle(info->GetItemBitmap(j));
    }

    auto *top = new TMenuItem(this);
    top->SetCaption(name);
    TMenuItem *bar = MainMenu1->Items();
    const int count = bar->Count();
    // An order beyond the bar goes just before the host's own two menus.
    bar->Insert(count - 1 >= info->Order ? qMax(info->Order, 0) : count - 2, top);
    info->MenuItem = top;

    auto *toolBar = new TForm(this);
    toolBars_.append(toolBar);
    // The top item's Tag is the bar's index in toolBars_, which PluginToolBar reads back.
    top->SetTag(int(toolBars_.size() - 1));
    toolBar->Font()->SetColor(clBtnFace);
    toolBar->SetCaption(StripHotkey(name));
    toolBar->SetHeight(30);

    TBitmap *mask = Image1->Picture()->Bitmap();
    int right = 0;
    for (size_t j = 0; j < items.size(); ++j) {
        const TPluginItem &entry = items[j];
        auto *item = new TMenuItem(this);
        item->SetCaption(entry.Caption);
        item->SetHint(entry.Hint);
        item->SetOnClick(entry.Command);

        TBitmap *glyph = entry.Glyph.get();
        // White parts of a glyph show the menu's background.
        mask->SetMonochrome(false);
        mask->SetSize(16, 16);
        mask->Canvas()->Brush()->SetColor(clWhite);
        mask->Canvas()->Brush()->SetStyle(bsSolid);
        mask->Canvas()->FillRect(Rect(0, 0, mask->Width(), mask->Height()));
        if (!glyph->Empty())
            mask->Canvas()->Draw(0, 0, glyph);
        mask->SetMonochrome(true);
        if (MainMenu1->Images())
            item->SetImageIndex(MainMenu1->Images()->Add(glyph, mask));
        top->Add(item);

        // Buttons are 28 apart starting at 3: j = 0, 1, 2 gives lefts 3, 31 and 59.
        TSpeedButton *button = NewToolButton(this, toolBar, int(j) * (25 + 3) + 3, item->Hint());
        button->SetGlyph(glyph);
        button->SetOnClick(entry.Command);
        right = button->Left() + button->Width();
    }
    // Adds 25 to the last right edge. Two items give right 56 and width 81; no items give width
    // 25.
    DockToolBar(toolBar, right + 25, Panel1);
}

void TfrmMain::AddExitToolBar()
{
    ExitToolBar = new TForm(this);
    TSpeedButton *button = NewToolButton(this, ExitToolBar, 3, mlLang1->LookupString(QStringLiteral("IDS_2")));
    TBitmap glyph;
    glyph.LoadFromResourceName(QStringLiteral("BITMAP_EXIT"));
    button->SetGlyph(&glyph);
    button->SetOnClick(MakeEvent<&TfrmMain::ExitFromOrmel>(this));
    // One 25-wide button at left 3, plus 25 more, gives a width of 53.
    DockToolBar(ExitToolBar, 3 + 25 + 25, Panel1);
}

// Returns null for a null item, or for a Tag that is not an index into toolBars_.
TForm *TfrmMain::PluginToolBar(const TMenuItem *menuItem) const
{
    const int index = menuItem ? menuItem->Tag() : -1;
    return index >= 0 && index < toolBars_.size() ? toolBars_[index].data() : nullptr;
}

// Shown after loading, when the stored language may have replaced the start-up one, so the plug-in
// texts are fetched again.
void TfrmMain::FormShow(TObject *) { UpdatePluginTexts(); }

// Menu item k, and the k-th control on a plug-in bar, both map to plug-in item k+1, because
// AddPluginMenu created them in that order.
void TfrmMain::UpdatePluginTexts()
{
    const int language = ActiveLanguage();
    for (int i = 0; i < PM->Count(); ++i) {
        TPluginInfo *info = PM->PlugIn(i);
        TMenuItem *top = info->MenuItem;
        if (!top)
            continue;
        top->SetCaption(FromPlugin(info->GetMainName(language)));
        TForm *toolBar = PluginToolBar(top);
        if (toolBar)
            toolBar->SetCaption(StripHotkey(top->Caption()));
        for (int k = 0; k < top->Count(); ++k) {
            top->Items(k)->SetCaption(FromPlugin(info->GetItemName(k + 1, language)));
            top->Items(k)->SetHint(FromPlugin(info->GetItemHint(k + 1, language)));
        }
        for (int k = 0; toolBar && k < toolBar->ControlCount(); ++k)
            if (auto *button = dynamic_cast<TSpeedButton *>(toolBar->Controls(k)))
                button->SetHint(FromPlugin(info->GetItemHint(k + 1, language)));
    }
    for (int k = 0; ExitToolBar && k < ExitToolBar->ControlCount(); ++k)
        if (auto *button = dynamic_cast<TSpeedButton *>(ExitToolBar->Controls(k)))
            button->SetHint(mlLang1->LookupString(QStringLiteral("IDS_2")));
}

// Called by a data manager when its data changes, and fanned out to every plug-in that still has
// an OnDataUpdate.
void TfrmMain::DataChangeNotify()
{
    if (!frmMain)
        return;
    TmlPluginManager *manager = frmMain->PM;
    for (int i = 0; i < manager->Count(); ++i)
        if (const TOnDataUpdateProc update = manager->PlugIn(i)->OnDataUpdate)
            update();
}

void TfrmMain::ShowProgress(const QString &text)
{
    // Does nothing once the splash window no longer exists.
    if (!frmSplash)
        return;
    frmSplash->Label1->SetVisible(true);
    frmSplash->Label1->SetCaption(text);
    frmSplash->Repaint();
}

void TfrmMain::PMLoadPlugIn(TObject *, const QString &itemName, int, int)
{
    // The stored language is set before each load, so the progress text already reads in it.
    ApplyStoredLanguage();
    ShowProgress(mlLang1->LookupString(QStringLiteral("IDS_1")) + itemName);
}

void TfrmMain::PMLoadComplete(TObject *)
{
    ApplyStoredLanguage();
    ShowProgress(mlLang1->LookupString(QStringLiteral("IDS_0")));
}

// Every window, the plug-ins' too, takes the language before it is stored: a store that cannot take it leaves
// none of them behind, and its failure is told once, after the switch.
void TfrmMain::English1Click(TObject *sender)
{
    // Tag 1 or 2 becomes the active language, which fires mlLang1ChangeLanguage before
    // StoreLanguage runs.
    mlLangDispatcher1->SetActiveLanguage(static_cast<TMenuItem *>(sender)->Tag());
    StoreLanguage();
}

// Only registry errors are caught here. They are rethrown with the IDS_13 text, and
// ShowAppException shows that message.
void TfrmMain::StoreLanguage()
{
    TRegistry registry;
    try {
        if (!registry.OpenKey(mlFormStorage1->SubKey(), true))
            throw ERegistryException(registry.LastError());
        registry.WriteInteger(QStringLiteral("Language"), ActiveLanguage());
    } catch (const ERegistryException &error) {
        throw ERegistryException(Format(mlLang1->LookupString(QStringLiteral("IDS_13")), {error.Message()}));
    }
}

void TfrmMain::mlLang1ChangeLanguage(TObject *)
{
    const int language = ActiveLanguage();
    // Exactly one language item carries the check mark.
    English1->SetChecked(language == 1);
    Russian1->SetChecked(language == 2);
    // The dialogs that name no help file of their own show the program's, in the window's language too.
    Application->SetHelpFile(language == 2 ? QStringLiteral("rostrel_ru.hlp") : QStringLiteral("ROSTREL.HLP"));
    // The toolkit's dialogs (file, print, colour), the plug-ins' too, speak the window's language.
    SetToolkitLanguage(language == 2 ? QLocale::Russian : QLocale::English);
    ApplyHelpStrings(mlLang1);
    UpdatePluginTexts();
}

// A cancelled dialog changes nothing. An empty name is stored, and at the next start
// RegisterPlugin hands no file to the data manager.
void TfrmMain::Options1Click(TObject *)
{
    std::unique_ptr<TfrmOptions> options(new TfrmOptions(Application));
    options->edFile->SetText(DataFile);
    if (options->ShowModal() != mrOk)
        return;
    // DataFile itself is not changed, so the new file reaches the data manager only when a later
    // start reads the setting.
    const QString fileName = options->edFile->Text();
    if (const QString problem = NewDataFileProblem(fileName); !problem.isEmpty()) {
        Warn(Format(mlLang1->LookupString(QStringLiteral("IDS_5")), {QDir::toNativeSeparators(fileName), problem}));
        return;
    }
    // A store that cannot take the setting now is told of, not passed over.
    TRegistry registry;
    if (!registry.OpenKey(SettingsKey, true))
        throw ERegistryException(registry.LastError());
    registry.WriteString(QStringLiteral("DataFile"), fileName);
}

// A file that does not exist is made, empty, so that the next start finds it.
QString TfrmMain::NewDataFileProblem(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    // If a check finds a problem, or the file already exists, the result is that check's text,
    // which is empty for a usable existing file.
    if (const QString problem = ExistingDataFileProblem(mlLang1, fileName);
        !problem.isEmpty() || QFileInfo::exists(fileName))
        return problem;
    // Made only where no file is: one that another program made since is taken as it is, never emptied.
    QFile file(fileName);
    // errno is cleared first so that the code read after a failed open comes from that open.
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    const int error = errno;
    // Another program created the file between the check and the open, so the file that now exists
    // is checked instead.
    if (error == EEXIST)
        return ExistingDataFileProblem(mlLang1, fileName);
    return CreateDataFileProblem(mlLang1, fileName, error, FileErrorCause(file, error));
}

void TfrmMain::Contents1Click(TObject *) { Application->HelpCommand(HELP_FINDER, 0); }

void TfrmMain::Index1Click(TObject *)
{
    // The key has static storage, so the pointer passed as an integer stays valid after the call.
    static const char emptyKey[] = "";
    Application->HelpCommand(HELP_PARTIALKEY, reinterpret_cast<quintptr>(emptyKey));
}

void TfrmMain::About1Click(TObject *)
{
    std::unique_ptr<TfrmAbout> about(new TfrmAbout(Application));
    about->ShowModal();
}

// Shows menu and button hints in the status bar's single panel.
void TfrmMain::ShowAppHint(TObject *) { StatusBar1->SetSimpleText(Application->Hint()); }

void TfrmMain::Report(const QString &message)
{
    // Sent through Application's exception handling, so it ends in ShowAppException, with a
    // class-name prefix.
    Application->HandleException(this, std::make_exception_ptr(Exception(message)));
}

void TfrmMain::Warn(const QString &message)
{
    // An exclamation box with no class prefix, used for warnings about data files.
    Application->MessageBox(message, Application->Title(), MB_OK | MB_ICONEXCLAMATION);
}

void TfrmMain::ShowAppException(TObject *sender, Exception *error)
{
    // A store failure that a window of any module told of in this action already is not told again.
    if (dynamic_cast<const ERegistryException *>(error) && !FirstToTellStoreFailure())
        return;
    const QString className = sender ? sender->ClassName() : Application->ClassName();
    Application->MessageBox(className + QStringLiteral(" - ") + error->Message(), Application->Title(), MB_OK);
}

void TfrmMain::FormConstrainedResize(TObject *, int &, int &minHeight, int &, int &)
{
    // The frame plus the panel and the status bar. If borders and the menu take 46 pixels, then 46
    // + 35 + 19 gives a minimum height of 100.
    minHeight = Height() - ClientHeight() + Panel1->Height() + StatusBar1->Height();
}

// Bound to the exit tool bar's only button.
void TfrmMain::ExitFromOrmel(TObject *) { Close(); }
