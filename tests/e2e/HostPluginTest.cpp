// Plug-in menus, tool bars, commands, hints, language switches and the data manager, on the real program.

#include "HostSession.h"
#include "JournalSamples.h"
#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

TEST(HostPlugins, AProbeGetsAMenuAndAToolBarBeforeTheHostsOwnMenus)
{
    // The session takes plug-in library names in load order. The splash shows one loading line per
    // library, then a closing line.
    THostSession session({"korvath.so", "menu_probe.so"});
    const TRunResult run = session.Run({Line({"dump"})});
    EXPECT_EQ(run.Column("splash", "text"),
              (QStringList{"Loading plugin: korvath.so", "Loading plugin: menu_probe.so", "All plugins loaded."}));
    // The probe's menu comes before the host's Tools and Help.
    EXPECT_EQ(run.MenuBar(), (QStringList{"&Probe 1", "&Tools", "&Help"}));
    const TRecord first = *run.Find("menu", "path", "0.0");
    const TRecord second = *run.Find("menu", "path", "0.1");
    EXPECT_EQ(first["caption"], "Item 1");
    EXPECT_EQ(first["hint"], "Probe hint 1");
    EXPECT_EQ(second["caption"], "Item 2");
    EXPECT_EQ(second["hint"], "Probe hint 2");
    // Glyph images are numbered in item order from 0.
    EXPECT_EQ(first["image"], "0");
    EXPECT_EQ(second["image"], "1");
    // The white corner of a glyph is see-through in the menu, the rest is not.
    EXPECT_EQ(first["opacity"], "0,255");
    // The probe has exactly two items, so no third path exists.
    EXPECT_FALSE(run.Find("menu", "path", "0.2"));

    const QList<TRecord> toolBars = run.Of("toolbar");
    // Two tool bars: the probe's, then the host's bar flagged with exit "1".
    ASSERT_EQ(toolBars.size(), 2);
    EXPECT_EQ(toolBars[0]["caption"], "Probe 1");
    // The width is 28 * 2 + 25 = 81 for two buttons. The same rule gives 53 for the exit bar's
    // single button and 109 for three buttons in the next test.
    EXPECT_EQ(toolBars[0]["width"], QString::number(28 * 2 + 25));
    EXPECT_EQ(toolBars[0]["height"], "31");
    EXPECT_EQ(toolBars[1]["exit"], "1");
    // Button lefts restart at 3 in each bar and step by 28: 3 and 31 in the probe's bar, then 3
    // for the exit button.
    EXPECT_EQ(run.Column("button", "left"), (QStringList{"3", "31", "3"}));
    EXPECT_EQ(run.Column("button", "hint"), (QStringList{"Probe hint 1", "Probe hint 2",
                                                          "Exit from Ormel Software Environment"}));
    EXPECT_EQ(run.Column("button", "glyph"), (QStringList{"16x16", "16x16", "16x16"}));
    EXPECT_EQ(run.Column("button", "width"), (QStringList{"25", "25", "25"}));
}

TEST(HostPlugins, ToolBarsLineUpInsideThePanelsBevelsInRegistrationOrderWithTheExitButtonLast)
{
    THostSession session({"korvath.so", "data_probe.so", "menu_probe.so"});
    const TRunResult run = session.Run({Line({"dump"})});
    // Bars come in registration order, and the exit bar comes last with an empty caption.
    EXPECT_EQ(run.Column("toolbar", "caption"), (QStringList{"Probe 1", "Probe 2", ""}));
    // Widths follow 28 * n + 25: 81 for two buttons, 109 for three and 53 for the one exit button.
    EXPECT_EQ(run.Column("toolbar", "width"), (QStringList{"81", "109", "53"}));
    // Side by side, none over another and none over the panel's raised and lowered edges.
    EXPECT_EQ(run.Column("toolbar", "left"), (QStringList{"2", "83", "192"}));
    // Each left is the previous left plus its width, 2 + 81 = 83 and 83 + 109 = 192, so the bars
    // touch without overlapping. All bars share top 2 and height 31.
    EXPECT_EQ(run.Column("toolbar", "top"), (QStringList{"2", "2", "2"}));
    EXPECT_EQ(run.Column("toolbar", "height"), (QStringList{"31", "31", "31"}));
}

TEST(HostPlugins, APluginWithABlankNameGetsNoMenuAndIsNeverAskedForItems)
{
    THostSession session({"blank_probe.so", "menu_probe.so"});
    // The Russian switch recaptions the plug-in menus. Even so, the empty PluginLog shows the
    // blank-named plug-in was never called for items.
    const TRunResult run = session.Run({Line({"click", "Russian1"}), Line({"dump"})});
    EXPECT_EQ(run.Column("splash", "text").value(0), "Loading plugin: blank_probe.so");
    EXPECT_EQ(run.MenuBar().value(0), QString::fromUtf8("&Зонд 1"));
    // There are three menus: menu_probe's, Tools and Help. The blank plug-in adds none, though its
    // splash line still appears first.
    EXPECT_EQ(run.MenuBar().size(), 3);
    // Two bars remain: menu_probe's and the exit bar.
    EXPECT_EQ(run.Of("toolbar").size(), 2);
    EXPECT_TRUE(run.PluginLog.isEmpty()) << qPrintable(run.PluginLog.join(u'\n'));
}

TEST(HostPlugins, ClicksRunThePluginsCommandsAndHintsReachTheStatusLine)
{
    THostSession session({"menu_probe.so"});
    // Two commands run first: menu item 0.1, then tool 0.0. Each hover is followed by a dump that
    // records the status line at that moment, so there is one status per dump, in hover order.
    const TRunResult run = session.Run({
        Line({"click-menu", "0", "1"}),
        Line({"click-tool", "0", "0"}),
        Line({"hover-menu", "0", "1"}),
        Line({"dump"}),
        Line({"hover-tool", "0", "0"}),
        Line({"dump"}),
        Line({"hover-tool", "1", "0"}),
        Line({"dump"}),
        Line({"hover-menu", "1", "0"}),
        Line({"dump"}),
    });
    // Item indices start at 0 while the probe counts from 1. So menu item 1 logs "click 2" and
    // tool 0 logs "click 1".
    EXPECT_EQ(run.PluginLog, (QStringList{"menu_probe click 2", "menu_probe click 1"}));
    EXPECT_EQ(run.Column("status", "text"), (QStringList{"Probe hint 2", "Probe hint 1",
                                                          "Exit from Ormel Software Environment",
                                                          "Change interface language"}));
}

TEST(HostPlugins, MenusGoWhereTheirOrderSaysAndLibrariesAreFreedLastFirst)
{
    // "1" is placed between the host's menus; "10" is beyond the last index and goes before the last two.
    THostSession session({"order_1.so", "order_10.so"});
    const TRunResult run = session.Run({Line({"dump"})});
    EXPECT_EQ(run.MenuBar(), (QStringList{"order_10", "order_1", "&Tools", "&Help"}));
    // Tool bars keep load order wherever the menus went.
    EXPECT_EQ(run.Column("toolbar", "caption"), (QStringList{"order_1", "order_10", ""}));
    // Libraries load in the given order and unload in reverse.
    EXPECT_EQ(run.PluginLog, (QStringList{"load order_1", "load order_10", "unload order_10", "unload order_1"}));
}

TEST(HostPlugins, AnExceptionInsideAPluginEntryIsReportedByTheWindow)
{
    // The switch to Russian recaptions the plug-in menus, which is when raising_probe throws for
    // its second item.
    THostSession session({"menu_probe.so", "raising_probe.so"});
    const TRunResult run = session.Run({Line({"click", "Russian1"}), Line({"dump"})});
    // The failure is shown in a message box; the run still ends with exit code 0.
    EXPECT_EQ(run.ExitCode, 0);
    const QList<TRecord> boxes = run.Of("modal");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]["kind"], "message");
    // The text starts with the window's class name, then names the library and ends with the
    // exception's own words.
    EXPECT_EQ(boxes[0]["text"], "TfrmMain - The plug-in raising_probe.so failed and is left out: The probe cannot "
                                "name item 2");
    EXPECT_EQ(boxes[0]["caption"], "Ormel Software Environment");
    // The failing plug-in leaves no half-built menu or tool bar behind, and the window is finished.
    EXPECT_EQ(run.MenuBar(), (QStringList{QString::fromUtf8("&Зонд 1"), QString::fromUtf8("&Сервис"),
                                          QString::fromUtf8("&Помощь")}));
    EXPECT_EQ(run.Column("toolbar", "caption"), (QStringList{QString::fromUtf8("Зонд 1"), ""}));
    // Only menu_probe's two buttons and the exit button remain, at lefts 3, 31 and 3.
    EXPECT_EQ(run.Column("button", "left"), (QStringList{"3", "31", "3"}));
}

TEST(HostPlugins, SwitchingToRussianRecaptionsEverythingAndIsRestoredOnTheNextStart)
{
    THostSession session({"korvath.so", "menu_probe.so"});
    // The Russian click is stored at once as Language 2. The dump records the captions, and
    // Contents logs the help file in use.
    TRunResult run = session.Run({Line({"click", "Russian1"}), Line({"dump"}), Line({"click", "Contents1"})});
    EXPECT_EQ(session.Integer("Language"), 2);
    EXPECT_EQ(run.MenuBar(), (QStringList{QString::fromUtf8("&Зонд 1"), QString::fromUtf8("&Сервис"),
                                          QString::fromUtf8("&Помощь")}));
    EXPECT_EQ((*run.Find("menu", "name", "Options1"))["caption"], QString::fromUtf8("&Настройки"));
    EXPECT_EQ((*run.Find("menu", "name", "About1"))["hint"], QString::fromUtf8("Сведения о программе"));
    EXPECT_EQ((*run.Find("menu", "name", "Russian1"))["checked"], "1");
    EXPECT_EQ((*run.Find("menu", "name", "English1"))["checked"], "0");
    // Plug-in items are recaptioned from the probe's Russian texts too.
    EXPECT_EQ((*run.Find("menu", "path", "0.1"))["caption"], QString::fromUtf8("Пункт 2"));
    EXPECT_EQ((*run.Find("menu", "path", "0.1"))["hint"], QString::fromUtf8("Подсказка 2"));
    EXPECT_EQ(run.Column("toolbar", "caption").value(0), QString::fromUtf8("Зонд 1"));
    EXPECT_EQ(run.Column("button", "hint"), (QStringList{QString::fromUtf8("Подсказка 1"),
                                                          QString::fromUtf8("Подсказка 2"),
                                                          QString::fromUtf8("Выход из программного комплекса Ormel")}));
    EXPECT_EQ(run.Of("window").value(0)["helpfile"], "rostrel_ru.hlp");
    EXPECT_EQ(run.Of("help").value(0)["file"], "rostrel_ru.hlp");

    // A second start with no clicks is Russian from its first splash line. The stored language is
    // in effect before plug-ins load.
    run = session.Run({Line({"dump"})});
    EXPECT_EQ(run.Column("splash", "text").value(0), QString::fromUtf8("Загрузка модуля: korvath.so"));
    EXPECT_EQ(run.MenuBar().value(1), QString::fromUtf8("&Сервис"));
    EXPECT_EQ((*run.Find("menu", "path", "0.0"))["caption"], QString::fromUtf8("Пункт 1"));

    // English1 stores Language 1 again and brings back the English menus and the ".hlp" help file.
    run = session.Run({Line({"click", "English1"}), Line({"dump"})});
    EXPECT_EQ(session.Integer("Language"), 1);
    EXPECT_EQ(run.MenuBar(), (QStringList{"&Probe 1", "&Tools", "&Help"}));
    EXPECT_EQ(run.Of("window").value(0)["helpfile"], "ROSTREL.hlp");
}

namespace {
// One default TuningLine is built per id, with only Id set. Each line ends with CRLF, so tests can
// write a journal and compare what the program leaves in it.
QByteArray TuningJournal(std::initializer_list<int> ids)
{
    QByteArray journal;
    for (const int id : ids) {
        TuningLine tuning;
        tuning.Id = id;
        journal += tuning.Line() + "\r\n";
    }
    return journal;
}
} // namespace

TEST(HostPlugins, TheDataManagerReadsTheJournalBesideTheProgramOrTheDataFileSetting)
{
    // No DataFile is stored, so the manager reads ormeldata.txt with its one record. The click on
    // menu 0 item 0 makes data_probe log the manager's counts.
    THostSession session({"korvath.so", "data_probe.so"});
    session.Write("ormeldata.txt", TuningJournal({1}));
    session.Write("other.txt", TuningJournal({1, 2, 3}));
    TRunResult run = session.Run({Line({"click-menu", "0", "0"})});
    EXPECT_EQ(run.PluginLog, QStringList{"data_probe manager tunings=1 images=0 modified=0"});
    // Reading the default journal raises no message.
    EXPECT_TRUE(run.Of("modal").isEmpty());

    // With the setting stored, other.txt's three records are read instead of the default's one.
    session.SetString("DataFile", session.File("other.txt"));
    run = session.Run({Line({"click-menu", "0", "0"})});
    EXPECT_EQ(run.PluginLog, QStringList{"data_probe manager tunings=3 images=0 modified=0"});
}

TEST(HostPlugins, NewRecordsGoToTheDataFileAndEveryListeningPluginHearsOfThem)
{
    THostSession session({"korvath.so", "data_probe.so", "menu_probe.so"});
    session.Write("ormeldata.txt", TuningJournal({1}));
    // The stored file does not exist yet, so the manager starts with 0 tunings even though
    // ormeldata.txt holds one.
    session.SetString("DataFile", session.File("new.txt"));
    TuningLine tuning;
    tuning.Id = 42;
    session.Write("line.txt", tuning.Line());
    // Menu 1 is data_probe's. Item 0 logs the manager, and item 2 adds the record with Id 42.
    // Every listening plug-in then logs "update", menu_probe first, and data_probe logs the new
    // count.
    const TRunResult run = session.Run({Line({"click-menu", "1", "0"}), Line({"click-menu", "1", "2"})});
    EXPECT_EQ(run.PluginLog, (QStringList{"data_probe manager tunings=0 images=0 modified=0",
                                          "menu_probe update", "data_probe update",
                                          "data_probe manager tunings=1 images=0 modified=0"}));
    // The new record goes to new.txt with a CRLF ending; the default journal is left untouched.
    EXPECT_EQ(session.Read("new.txt"), tuning.Line() + "\r\n");
    EXPECT_EQ(session.Read("ormeldata.txt"), TuningJournal({1}));
}

TEST(HostPlugins, ADataFileSettingThatCannotBeUsedIsReportedAndNoOtherFileIsLoaded)
{
    THostSession session({"korvath.so", "data_probe.so"});
    session.Write("ormeldata.txt", TuningJournal({1}));
    // Item 1 changes the journal and logs the count after it; item 0 only logs. As the last test
    // in this file shows, item 1 on a two-record journal leaves one record.
    const QStringList script{Line({"click-menu", "0", "1"}), Line({"click-menu", "0", "0"})};

    // A name the data manager cannot take would become another one ("caf?.txt").
    session.Write("caf?.txt", TuningJournal({1, 2, 3}));
    // A copy of ormeldata.txt's sibling with the look-alike name holds three records, and the
    // setting names the é version.
    session.SetString("DataFile", session.File(QString::fromUtf8("café.txt")));
    TRunResult run = session.Run(script);
    ASSERT_EQ(run.Of("modal").size(), 1);
    // Only the code page's name is checked in the message.
    EXPECT_TRUE(run.Of("modal")[0]["text"].contains("Windows-1251")) << qPrintable(run.Of("modal")[0]["text"]);
    // The second log entry shows 0 tunings, not the two that the look-alike's three records would
    // leave after item 1.
    EXPECT_EQ(run.PluginLog.value(1), "data_probe manager tunings=0 images=0 modified=1");
    // The look-alike keeps its three records, and the é name is never made.
    EXPECT_EQ(session.Read("caf?.txt"), TuningJournal({1, 2, 3}));
    EXPECT_FALSE(QFile::exists(session.File(QString::fromUtf8("café.txt"))));

    // A journal that cannot be read: the data manager is left out, so no plug-in can change, and so rewrite, it.
    // When the file tells nothing of the cause, the reader's words do.
    session.Write("ormeldata.txt", TuningJournal({1}));
    // This path exists but reading it fails. The message carries the reader's own words between a
    // fixed start and end, which is why only those are checked.
    session.SetString("DataFile", "/proc/self/mem");
    run = session.Run(script);
    ASSERT_EQ(run.Of("modal").size(), 1);
    const QString told = run.Of("modal")[0]["text"];
    EXPECT_TRUE(told.startsWith("The data journal \"/proc/self/mem\" cannot be read: Cannot read file "))
        << qPrintable(told);
    EXPECT_TRUE(told.endsWith(". The program starts without its records and leaves the file as it is."))
        << qPrintable(told);
    // Both clicks find no data manager.
    EXPECT_EQ(run.PluginLog, (QStringList{"data_probe no manager", "data_probe no manager"}));
    // The default journal stays as written, since no manager existed to change it.
    EXPECT_EQ(session.Read("ormeldata.txt"), TuningJournal({1}));

    // A pipe as the data file, or named as a library, is not waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(session.File("pipe.txt")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(session.File("pipe.so")).constData(), 0600), 0);
    // Two FIFOs are used: pipe.txt as the data file and pipe.so as a library name. The run must
    // not block on either and must end with exit code 0.
    session.SetString("DataFile", session.File("pipe.txt"));
    run = session.Run(script);
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Of("modal").size(), 1);
    EXPECT_EQ(run.Of("modal")[0]["text"], "The data file \"" + session.File("pipe.txt")
                                              + "\" named in the options cannot be used: it is not a regular file. "
                                                "The program uses its default journal instead.");
    // pipe.so is only reported in the error output, not in a modal.
    EXPECT_TRUE(run.Errors.contains("pipe.so is not a regular file")) << qPrintable(run.Errors);
    // The default journal's one record was read, so item 1 leaves 0 tunings and sets modified.
    EXPECT_EQ(run.PluginLog.value(1), "data_probe manager tunings=0 images=0 modified=1");

    // Nor is a pipe, a folder or a link to nothing as the data manager's own journal: each is named with its
    // cause, and stays as it was.
    const QString journal = session.File("ormeldata.txt");
    const QByteArray name = QFile::encodeName(journal);
    // The setting is cleared and the default journal removed, so each case can put something else
    // at the manager's own path.
    session.SetString("DataFile", "");
    ASSERT_TRUE(QFile::remove(journal));
    // Each entry makes the path a FIFO, a folder or a symlink to a missing gone.txt, and pairs it
    // with the cause the message must give.
    const QList<std::pair<std::function<bool()>, QString>> places{
        {[&] { return ::mkfifo(name.constData(), 0600) == 0; }, "it is not a regular file"},
        {[&] { return QDir().mkdir(journal); }, "it is a folder"},
        {[&] { return QFile::link(session.File("gone.txt"), journal); },
         "it is a link to \"" + session.File("gone.txt") + "\", which does not exist"},
    };
    for (const auto &[make, cause] : places) {
        // Failures are tagged with the cause of the case that failed.
        SCOPED_TRACE(qPrintable(cause));
        ASSERT_TRUE(make());
        run = session.Run(script);
        EXPECT_EQ(run.ExitCode, 0);
        // Exactly one modal appears, the read failure, and neither click finds a data manager.
        EXPECT_EQ(run.Column("modal", "text"),
                  QStringList{"The data journal \"" + journal + "\" cannot be read: " + cause
                              + ". The program starts without its records and leaves the file as it is."});
        EXPECT_EQ(run.PluginLog, (QStringList{"data_probe no manager", "data_probe no manager"}));
        // The path is still not a regular file: a folder stays empty, and the link's target is
        // still missing.
        const QFileInfo left(journal);
        EXPECT_FALSE(left.isFile());
        EXPECT_TRUE(left.isDir() ? QDir(journal).isEmpty() : !QFile::exists(session.File("gone.txt")));
        // It is removed afterwards, with rmdir for the folder and remove for the FIFO or link, so
        // the next case can make its own.
        ASSERT_TRUE(left.isDir() ? QDir().rmdir(journal) : QFile::remove(journal));
    }
}

TEST(HostPlugins, APluginWithThousandsOfItemsGetsThemAllInOrder)
{
    // crowded_probe offers 2000 items, which must arrive in order with none beyond.
    THostSession session({"crowded_probe.so"});
    const TRunResult run = session.Run({Line({"dump"})});
    EXPECT_EQ((*run.Find("menu", "path", "0.0"))["caption"], "Item 1");
    EXPECT_EQ((*run.Find("menu", "path", "0.1999"))["caption"], "Item 2000");
    EXPECT_FALSE(run.Find("menu", "path", "0.2000"));
    // There are 2001 buttons: 2000 items plus the exit button.
    EXPECT_EQ(run.Of("button").size(), 2001);
    EXPECT_EQ(run.Of("button").value(1999)["hint"], "Probe hint 2000");
    // Lefts step by 28 from 3 within one bar, so the 2000th button, at index 1999, sits at 1999 *
    // 28 + 3 = 55975.
    EXPECT_EQ(run.Of("button").value(1999)["left"], QString::number(1999 * 28 + 3));
}

TEST(HostPlugins, AModifiedJournalIsRewrittenWhenTheProgramEnds)
{
    THostSession session({"korvath.so", "data_probe.so"});
    session.Write("ormeldata.txt", TuningJournal({1, 2}));
    // Item 1 removes one of the two records and marks the journal modified.
    const TRunResult run = session.Run({Line({"click-menu", "0", "1"})});
    EXPECT_EQ(run.PluginLog, QStringList{"data_probe manager tunings=1 images=0 modified=1"});
    // When the program ends, the journal is rewritten and holds only the Id 2 record.
    EXPECT_EQ(session.Read("ormeldata.txt"), TuningJournal({2}));
}
