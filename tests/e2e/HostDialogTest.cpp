// The options dialog, the about box and help, on the real program.

#include "HostSession.h"
#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(HostDialogs, OptionsStoreTheDataFileAndMakeItWhenMissing)
{
    THostSession session;
    // An earlier setting is seeded so that the value the dialog opens with can be told apart from
    // the one it stores.
    session.SetString("DataFile", session.File("old.txt"));
    const QString chosen = session.File("chosen.txt");
    // The scripted answer is given before the click that opens the dialog. Its first entry picks
    // the outcome: "1" here stores the typed name, while "2" further down cancels.
    TRunResult run = session.Run({Answer({"1", "edFile.Text=" + chosen}), Line({"click", "Options1"})});
    // value(0) returns a default record rather than failing when no modal was shown, so an empty
    // run fails on the class check.
    const TRecord shown = run.Of("modal").value(0);
    EXPECT_EQ(shown["class"], "TfrmOptions");
    EXPECT_EQ(shown["caption"], "Options");
    // The dialog opens with the current setting.
    EXPECT_EQ((*run.Find("component", "name", "edFile"))["text"], session.File("old.txt"));
    // The accepted name replaces the old one. No file of that name existed, so one is made with no
    // content, which is why its size is 0.
    EXPECT_EQ(session.String("DataFile"), chosen);
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(QFile(chosen).size(), 0);

    // Cancel stores nothing; an empty name stores an empty setting.
    run = session.Run({Answer({"2", "edFile.Text=" + session.File("other.txt")}), Line({"click", "Options1"})});
    // Cancel keeps the earlier accepted name. It also leaves the typed file unmade, as the next
    // check shows.
    EXPECT_EQ(session.String("DataFile"), chosen);
    EXPECT_FALSE(QFile::exists(session.File("other.txt")));
    // An empty name is accepted and stored as an empty string, not left unset.
    run = session.Run({Answer({"1", "edFile.Text="}), Line({"click", "Options1"})});
    EXPECT_EQ(session.String("DataFile"), "");
}

TEST(HostDialogs, AnExistingDataFileIsKeptAsItIs)
{
    THostSession session;
    // The file already holds a CRLF-ended line. Accepting it must neither truncate nor rewrite it,
    // and the bytes are compared exactly.
    session.Write("journal.txt", "kept\r\n");
    session.Run({Answer({"1", "edFile.Text=" + session.File("journal.txt")}), Line({"click", "Options1"})});
    EXPECT_EQ(session.String("DataFile"), session.File("journal.txt"));
    EXPECT_EQ(session.Read("journal.txt"), "kept\r\n");
}

// Each refusal names the file, what is wrong with it and that nothing is stored, in the active language.
TEST(HostDialogs, ADataFileThatCannotBeMadeOrReadIsToldWithItsCauseAndNotStored)
{
    // Only modal records of kind "message" are kept, in order. This leaves out the options
    // dialog's own record.
    const auto messages = [](const TRunResult &run) {
        QStringList texts;
        for (const TRecord &modal : run.Of("modal"))
            if (modal["kind"] == "message")
                texts << modal["text"];
        return texts;
    };
    THostSession session;
    session.SetInteger("Language", 2);
    // The folder part does not exist, so the file cannot be made. The expected text fills %1 with
    // the full path and %2 with the missing folder.
    const QString impossible = session.File("no-such-folder/data.txt");
    // The dump after the click records the window, so the check below can see that the program
    // still runs after the refusal.
    const TRunResult run = session.Run({Answer({"1", "edFile.Text=" + impossible}), Line({"click", "Options1"}),
                                        Line({"dump"})});
    EXPECT_EQ(messages(run),
              QStringList{QString::fromUtf8("Файл данных «%1» не может быть использован: папки «%2» не существует. "
                                            "Настройка не сохранена, программа продолжает работать с прежним файлом "
                                            "данных.")
                              .arg(impossible, session.File("no-such-folder"))});
    // The setting was never stored, and the refusal leaves it that way.
    EXPECT_FALSE(session.String("DataFile"));
    // The program goes on.
    EXPECT_FALSE(run.Of("window").isEmpty());

    // A folder, a pipe (not waited on), a file that may not be read, a name the data manager would read as another
    // one.
    session.SetInteger("Language", 1);
    // Each refused case is prepared on disk first: a real folder, a FIFO made with mkfifo at mode
    // 0600, a file with content that DenyOpening marks unreadable, and a name holding é.
    ASSERT_TRUE(QDir(session.Folder()).mkdir("journals"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(session.File("pipe.txt")).constData(), 0600), 0);
    session.Write("locked.txt", "kept\r\n");
    session.DenyOpening("locked.txt");
    const QString cafe = session.File(QString::fromUtf8("café.txt"));
    const QList<std::pair<QString, QString>> refused{
        {session.File("journals"), "it is a folder"},
        {session.File("pipe.txt"), "it is not a regular file"},
        {session.File("locked.txt"), "there is no permission to read it"},
        {cafe, QString::fromUtf8("its name holds characters outside the Windows-1251 code page, which the data "
                                 "manager cannot take: \"é\" (U+00E9)")},
    };
    // Each name gets its own run. Each run must give exactly one message with its cause and leave
    // the setting unstored.
    for (const auto &[name, cause] : refused) {
        const TRunResult other = session.Run({Answer({"1", "edFile.Text=" + name}), Line({"click", "Options1"})});
        EXPECT_EQ(messages(other),
                  QStringList{"The data file \"" + name + "\" cannot be used: " + cause
                              + ". The setting is not stored; the program keeps its data file."});
        EXPECT_FALSE(session.String("DataFile"));
    }
    // The refused é name is not created as a side effect, and the unreadable file keeps its
    // content.
    EXPECT_FALSE(QFile::exists(cafe));
    EXPECT_EQ(session.Read("locked.txt"), "kept\r\n");
}

// OK refuses a name with characters the data manager's code page lacks, naming them in the active language, and
// the dialog stays open; a name is taken as given, so a letter written as a base and a combining mark is refused
// by its mark, not made the one letter of another file's name.
TEST(HostDialogs, OkRefusesANameOutsideTheCodePageAndStoresTheNameAsGiven)
{
    THostSession session;
    session.SetInteger("Language", 2);
    // This name is written with the precomposed й, the form that is finally accepted.
    const QString given = session.File(QString::fromUtf8("журнал й.txt"));
    // One options dialog sees three attempts, each setting edFile and clicking Button1. The first
    // two are refused, and each refusal's message takes one Answer({"1"}). The third attempt is
    // accepted.
    const TRunResult run = session.Run({
        Answer({"0", "set=edFile:" + session.File(QString::fromUtf8("журнал 中.txt")), "click=Button1",
                "set=edFile:" + session.File(QString::fromUtf8("журнал и\u0306.txt")), "click=Button1",
                "set=edFile:" + given, "click=Button1"}),
        Answer({"1"}), Answer({"1"}), Line({"click", "Options1"}),
    });
    // Errors is printed on failure, so a crash shows its output.
    EXPECT_EQ(run.ExitCode, 0) << qPrintable(run.Errors);
    const QList<TRecord> modals = run.Of("modal");
    // Three modals: the options dialog at index 0, then one message per refused name.
    ASSERT_EQ(modals.size(), 3);
    const QString refused = QString::fromUtf8("Менеджер данных получает имя файла в кодовой странице Windows-1251, "
                                              "в которой нет этих символов:\r\n%1\r\nВыберите другое имя.");
    // A character outside the code page is named with the character in quotes and its code point.
    EXPECT_EQ(modals[1]["text"], refused.arg(QString::fromUtf8("\"中\" (U+4E2D)")));
    // For и followed by U+0306, only the combining mark is listed, and as a bare code point. This
    // is because и itself fits the code page.
    EXPECT_EQ(modals[2]["text"], refused.arg("U+0306"));
    EXPECT_EQ(session.String("DataFile"), given);
    EXPECT_TRUE(QFile::exists(given));
    // The refused decomposed name leaves no file behind, while the accepted one exists.
    EXPECT_FALSE(QFile::exists(session.File(QString::fromUtf8("журнал и\u0306.txt"))));
}

TEST(HostDialogs, BrowsePicksTheFileAndHelpShowsTheDialogsTopic)
{
    THostSession session;
    const QString picked = session.File("picked.txt");
    session.Write("picked.txt", "");
    // Inside the options dialog, Button4 opens the file dialog, answered by the second Answer with
    // the picked file. Button3 then asks for help, and "1" accepts the options with the picked
    // name.
    const TRunResult run = session.Run({Answer({"1", "click=Button4", "click=Button3"}), Answer({"1", "file=" + picked}),
                                        Line({"click", "Options1"})});
    // The assertion stops here if no file dialog was shown, before its texts are read.
    const auto dialog = run.Find("modal", "kind", "dialog");
    ASSERT_TRUE(dialog);
    const TRecord texts = run.Of("dialog").value(0);
    EXPECT_EQ(texts["title"], "Select default data file...");
    EXPECT_EQ(texts["filter"], "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(session.String("DataFile"), picked);
    const TRecord help = run.Of("help").value(0);
    // The options dialog's help record has command "1" and data "10". This is the same pair that
    // F1 gives in that dialog in the last test of this file.
    EXPECT_EQ(help["file"], "ROSTREL.HLP");
    EXPECT_EQ(help["command"], "1");
    EXPECT_EQ(help["data"], "10");
}

TEST(HostDialogs, AboutBoxShowsTheMemoryFiguresAndOpensTheLink)
{
    THostSession session;
    // The memory line supplies the figures: 536870912 / 1024 = 524288, shown as "524,288 KB" with
    // a thousands separator, and 42 as "42 %". The answer clicks Label5 before closing.
    const TRunResult run = session.Run({Line({"memory", "536870912", "42"}), Answer({"1", "click=Label5"}),
                                        Line({"click", "About1"})});
    const TRecord shown = run.Of("modal").value(0);
    EXPECT_EQ(shown["class"], "TfrmAbout");
    EXPECT_EQ(shown["caption"], "About...");
    EXPECT_EQ((*run.Find("component", "name", "PhysMem"))["caption"], "524,288 KB");
    EXPECT_EQ((*run.Find("component", "name", "FreeRes"))["caption"], "42 %");
    EXPECT_EQ((*run.Find("component", "name", "Label3"))["caption"], "Version 1.03");
    // The address is read from the label, not fixed here. So the check only requires that the
    // shell opens exactly that text and that it starts with https.
    const QString address = (*run.Find("component", "name", "Label5"))["caption"];
    const TRecord shell = run.Of("shell").value(0);
    EXPECT_EQ(shell["operation"], "open");
    EXPECT_EQ(shell["file"], address);
    EXPECT_TRUE(address.startsWith("https://"));
}

TEST(HostDialogs, AboutBoxAndHelpFollowTheLanguage)
{
    THostSession session;
    session.SetInteger("Language", 2);
    // Contents and Index each log one help record. In Russian, both name rostrel_ru.hlp, with
    // commands "11" and "261" in click order.
    const TRunResult run = session.Run({Line({"click", "About1"}), Line({"click", "Contents1"}),
                                        Line({"click", "Index1"})});
    EXPECT_EQ(run.Of("modal").value(0)["caption"], QString::fromUtf8("О программе..."));
    EXPECT_EQ((*run.Find("component", "name", "Label3"))["caption"], QString::fromUtf8("Версия 1.03"));
    EXPECT_EQ((*run.Find("component", "name", "Label6"))["caption"], QString::fromUtf8("Доступная память:"));
    // Texts without a Russian version stay as they are.
    EXPECT_EQ((*run.Find("component", "name", "mlLabel1"))["caption"], "Ormel Software Environment");
    // The button caption also has no Russian text and keeps its English mnemonic.
    EXPECT_EQ((*run.Find("component", "name", "Button1"))["caption"], "&OK");
    EXPECT_EQ(run.Column("help", "file"), (QStringList{"rostrel_ru.hlp", "rostrel_ru.hlp"}));
    EXPECT_EQ(run.Column("help", "command"), (QStringList{"11", "261"}));
}

TEST(HostDialogs, OptionsAndTheirFileDialogSpeakTheActiveLanguage)
{
    THostSession session;
    session.SetInteger("Language", 2);
    // One browse round: Button4 opens the file dialog, and the options answer "2" cancels, so
    // nothing is stored. The round runs once in Russian and once more after English1.
    const QStringList browse{Answer({"2", "click=Button4"}), Answer({"0"}), Line({"click", "Options1"})};
    // Russian, then English again in the same run: the toolkit's own texts follow.
    const TRunResult run = session.Run(browse + QStringList{Line({"click", "English1"})} + browse);
    EXPECT_EQ(run.Of("modal").value(0)["caption"], QString::fromUtf8("Настройки"));
    EXPECT_EQ((*run.Find("component", "name", "TabSheet1"))["caption"], QString::fromUtf8("Менеджер Данных"));
    EXPECT_EQ((*run.Find("component", "name", "Button2"))["caption"], QString::fromUtf8("О&тмена"));
    EXPECT_EQ((*run.Find("component", "name", "Label2"))["caption"],
              QString::fromUtf8("(Новый файл данных будет использован только после перезапуска приложения!)"));
    // Dialog record 0 comes from the Russian round and record 1 from the English one.
    TRecord texts = run.Of("dialog").value(0);
    EXPECT_EQ(texts["title"], QString::fromUtf8("Выбор файла данных..."));
    EXPECT_EQ(texts["filter"], QString::fromUtf8("Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*"));
    EXPECT_EQ(texts["filetype"], QString::fromUtf8("&Тип файлов:"));
    EXPECT_EQ(texts["name"], QString::fromUtf8("&Имя файла:"));
    EXPECT_EQ(texts["lookin"], QString::fromUtf8("&Папка"));
    EXPECT_EQ(texts["open"], QString::fromUtf8("&Открыть"));
    EXPECT_EQ(texts["cancel"], QString::fromUtf8("Отмена"));
    EXPECT_EQ(texts["help"], QString::fromUtf8("&Помощь"));
    // No Russian text: the English one.
    EXPECT_EQ(texts["readonly"], "&Read-only");
    // Both rounds were cancelled, so the setting is still unstored.
    EXPECT_FALSE(session.String("DataFile"));

    texts = run.Of("dialog").value(1);
    EXPECT_EQ(texts["title"], "Select default data file...");
    EXPECT_EQ(texts["filetype"], "Files of &type:");
    EXPECT_EQ(texts["open"], "&Open");
    // A Button2 record is taken once for each options dialog shown. The second comes from the
    // English round, and its caption must be back to English.
    QStringList cancels;
    for (const TRecord &component : run.Of("component"))
        if (component["name"] == "Button2")
            cancels << component["caption"];
    EXPECT_EQ(cancels.value(1), "&Cancel");

    // On the screen: the mnemonics underline their letters, no "&" shows, and the toolkit's own texts (columns,
    // places) speak the language too.
    const QStringList russian = run.Shown(0);
    // Shown(0) and Shown(1) give the visible texts of the first and second file dialog. They are
    // checked for labels, column headers and places, without mnemonic marks.
    const QStringList english = run.Shown(1);
    for (const QString &text : QStringList{
             "Папка", "Имя файла:", "Тип файлов:", "Открыть", "Отмена", "Имя", "Размер", "Тип", "Дата изменения",
             "Компьютер"})
        EXPECT_TRUE(russian.contains(text)) << qPrintable(text + " in " + russian.join(u'|'));
    for (const QString &text : QStringList{"Look in:", "File name:", "Files of type:", "Open", "Cancel", "Name",
                                           "Size", "Type", "Date Modified", "Computer"})
        EXPECT_TRUE(english.contains(text)) << qPrintable(text + " in " + english.join(u'|'));
    // No visible text in either round may keep an ampersand.
    for (const QString &text : russian + english)
        EXPECT_FALSE(text.contains(u'&')) << qPrintable(text);
}

TEST(HostDialogs, TheHelpKeyShowsTheTopicOfEachWindow)
{
    // F1 is pressed in the main window, then in the about box, then in the options dialog, which
    // "2" cancels. The help records come in that order.
    THostSession session;
    const QStringList script{Line({"key", "F1"}), Answer({"1", "key=F1"}), Line({"click", "About1"}),
                             Answer({"2", "key=F1"}), Line({"click", "Options1"})};
    TRunResult run = session.Run(script);
    EXPECT_EQ(run.Column("help", "command"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(run.Column("help", "data"), (QStringList{"10", "20", "10"}));
    // Only the main window's record ends in ".hlp"; the two dialogs' records end in ".HLP".
    EXPECT_EQ(run.Column("help", "file"), (QStringList{"ROSTREL.hlp", "ROSTREL.HLP", "ROSTREL.HLP"}));

    // The main window names the help file of its language; the dialogs name none and use the program's, which
    // follows the language too.
    session.SetInteger("Language", 2);
    // The same script runs again with Russian stored. The data values stay the same and all three
    // records name rostrel_ru.hlp.
    run = session.Run(script);
    EXPECT_EQ(run.Column("help", "data"), (QStringList{"10", "20", "10"}));
    EXPECT_EQ(run.Column("help", "file"), (QStringList{"rostrel_ru.hlp", "rostrel_ru.hlp", "rostrel_ru.hlp"}));
}
