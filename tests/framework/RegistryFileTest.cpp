/*
 * Tests TRegistry against its text file store, using the RegistryTest fixture's folder (dir),
 * StoreText to read the file, and EndAction to close an action so the next read looks at the file
 * again. Tests write values, then check the file's exact bytes, the values read back, and which
 * files are left in the folder. They run REGISTRY_HELPER through QProcess to see what a second
 * process reads and writes. Locks are taken directly with flock on registry.txt.lock, and a full
 * disk is simulated with FileSizeLimit. TScopedEnvironment changes ORMEL_REGISTRY, HOME and
 * XDG_CONFIG_HOME to move the store.
 */
#include "RegistryFixture.h"

#include "registry/Registry.h"
#include "registry/RegistryStore.h"
#include "rtl/Exceptions.h"

#include "FileSizeLimit.h"
#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The key name shared by most tests.
const QString ormelKey = "\\Software\\Kelmar\\OrmelSW";

// Runs the helper and waits up to 30 seconds, expecting exit code 0 and showing its error output
// otherwise. It returns the helper's standard output decoded as UTF-8. Failures are expectations,
// not assertions, so the output is returned even then.
QString RunHelper(const QStringList &arguments)
{
    QProcess helper;
    helper.start(REGISTRY_HELPER, arguments);
    EXPECT_TRUE(helper.waitForFinished(30000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    return QString::fromUtf8(helper.readAllStandardOutput());
}
} // namespace

TEST_F(RegistryTest, AwkwardTextsSurviveTheFileExactly)
{
    // Each text serves as both a value's name and its data. Among them are an empty name, line
    // breaks, quotes and backslashes, a NUL, DEL, an emoji, a lone surrogate half, and texts that
    // look like an escape, the default value marker or a section header.
    const QStringList texts = {"",
                               "  blanks kept  ",
                               "Проверка: путь \"C:\\Data\\файл.txt\"",
                               "line one\nline two\r\nline three\r",
                               "a=b]c[d\"e\\",
                               "tab\there",
                               QString("nul") + QChar(0) + "bell\a" + QChar(0x7f),
                               "😀 emoji",
                               QString(QChar(0xD800)) + "lone half",
                               "\\u0041 is no escape",
                               "@",
                               "[HKEY_CURRENT_USER\\Fake]"};
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("\\Software\\Ключ [1]", true));
    for (const QString &text : texts)
        writer.WriteString(text, text);
    writer.WriteInteger("Language", 2);
    // This number's 32-bit pattern is 2^32 - 2147483643 = 2147483653 = 0x80000005, which the file
    // must show.
    writer.WriteInteger("BGColor0", -2147483643);

    TRegistry reader;
    // The key is opened with different letter case, Cyrillic included, and must still be found.
    ASSERT_TRUE(reader.OpenKey("\\software\\КЛЮЧ [1]", false));
    for (const QString &text : texts)
        EXPECT_EQ(reader.ReadString(text), text);
    EXPECT_EQ(reader.ReadInteger("BGColor0"), -2147483643);

    // Readable: one line per value, Cyrillic as it is, integers in hexadecimal.
    const QString file = StoreText();
    // Besides one line per value (12 texts + 2 integers), the file holds 5 more line breaks, among
    // them the header and section lines: 19 in all. A raw line break inside a value would raise
    // the count.
    EXPECT_EQ(file.count('\n'), 5 + texts.size() + 2) << file.toStdString();
    EXPECT_TRUE(file.startsWith("Ormel Registry 1\n"));
    EXPECT_TRUE(file.contains("\n[HKEY_CURRENT_USER\\Software\\Ключ [1]]\n"));
    // The empty name is written as @.
    EXPECT_TRUE(file.contains("\n@=\"\"\n"));
    // Line breaks are escaped as \n and \r, so the value stays on one line.
    EXPECT_TRUE(file.contains("=\"line one\\nline two\\r\\nline three\\r\"\n"));
    EXPECT_TRUE(file.contains("=\"Проверка: путь \\\"C:\\\\Data\\\\файл.txt\\\"\"\n"));
    EXPECT_TRUE(file.contains("\n\"Language\"=dword:00000002\n"));
    // A negative integer is written as its 8-digit hexadecimal pattern.
    EXPECT_TRUE(file.contains("\n\"BGColor0\"=dword:80000005\n"));
}

TEST_F(RegistryTest, ATruncatedFileKeepsEveryCompleteValue)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteInteger("Language", 2);
    reg.WriteString("DataFile", "журнал.txt");
    reg.WriteString("State", "Нормально");
    const QByteArray full = dir.Read("registry.txt");
    const QByteArray cut = full.left(full.size() - 3); // ends inside the last letter
    dir.Write("registry.txt", cut);
    // EndAction makes the next read look at the cut file.
    EndAction();

    EXPECT_EQ(reg.ReadInteger("Language"), 2);
    EXPECT_EQ(reg.ReadString("DataFile"), "журнал.txt");
    // The incomplete last value is dropped, while the complete ones before it stay.
    EXPECT_FALSE(reg.ValueExists("State"));
    // A damaged file does not stop a key from being opened or created.
    EXPECT_TRUE(TRegistry().OpenKey(ormelKey, true));
    EXPECT_FALSE(QFile::exists(dir.File("registry.txt.corrupt"))); // nothing changed, nothing rewritten

    // The first write after reading a damaged file keeps the damaged bytes aside as
    // registry.txt.corrupt and rewrites the store.
    reg.WriteInteger("Language", 1);
    EXPECT_EQ(dir.Read("registry.txt.corrupt"), cut);
    EXPECT_EQ(reg.ReadString("DataFile"), "журнал.txt");
    reg.WriteString("State", "Normal"); // the rewritten file is sound: no second copy
    EXPECT_FALSE(QFile::exists(dir.File("registry.txt.corrupt.2")));
    EXPECT_EQ(reg.ReadInteger("Language"), 1);
}

TEST_F(RegistryTest, GarbageIsSkippedAndTheFileKeptAside)
{
    // Each line tries one kind of damage: binary bytes, a string with no end, invalid UTF-8 in a
    // name, a 9-digit dword, an unknown escape, an unknown root, and an unclosed section header.
    // Some lines must still be read: spaces around = with trailing blanks and CRLF, and a
    // lowercase root. The last line repeats the one before it and has no final line break.
    const char raw[] = "\0\xff\xfe binary \x80\x81\n"
                       "[HKEY_CURRENT_USER\\Software\\Kelmar]\n"
                       "\"Language\"=dword:00000002\n"
                       "\"Broken\"=\"no end\n"
                       "\"Bad\xff\"=\"x\"\n"
                       "\"Number\"=dword:123456789\n"
                       "\"Escape\"=\"\\q\"\n"
                       "\"DataFile\" = \"d.txt\"   \r\n"
                       "[HKEY_NOWHERE\\Software]\n"
                       "\"Lost\"=\"belongs to an unreadable section\"\n"
                       "[HKEY_CURRENT_USER\\Software\\Kelmar\\OrmelSW\n"
                       "\"Lost2\"=\"x\"\n"
                       "[hkey_current_user\\Software\\Kelmar\\LUMBRA]\r\n"
                       "\"DoWarnings\"=dword:0\n"
                       "\"DoWarnings\"=dword:0";
    // The length is taken from sizeof minus the terminating NUL, so the leading NUL is kept, where
    // a QByteArray built from a C string would stop at it.
    const QByteArray garbage(raw, sizeof raw - 1);
    dir.Write("registry.txt", garbage);
    // An earlier damaged copy exists, so the new copy must not overwrite it.
    dir.Write("registry.txt.corrupt", "an earlier copy");

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kelmar", false));
    EXPECT_EQ(reg.ReadInteger("Language"), 2);
    EXPECT_EQ(reg.ReadString("DataFile"), "d.txt");
    for (const char *unreadable : {"Broken", "Bad", "Number", "Escape", "Lost", "Lost2"})
        EXPECT_FALSE(reg.ValueExists(unreadable)) << unreadable;
    // No key is created from the unclosed section header.
    EXPECT_FALSE(reg.KeyExists("OrmelSW"));
    ASSERT_TRUE(reg.OpenKey("LUMBRA", false));
    // dword:0 reads as false.
    EXPECT_FALSE(reg.ReadBool("DoWarnings"));

    reg.WriteBool("DoWarnings", true);
    EXPECT_EQ(dir.Read("registry.txt.corrupt"), "an earlier copy");
    // The copy takes the next free number, .corrupt.2, leaving the earlier copy alone.
    EXPECT_EQ(dir.Read("registry.txt.corrupt.2"), garbage);
    EXPECT_TRUE(reg.ReadBool("DoWarnings"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kelmar", false));
    EXPECT_EQ(reg.ReadString("DataFile"), "d.txt");

    // 64 KiB of noise from a fixed seed, so every run sees the same bytes.
    QByteArray noise(65536, '\0');
    QRandomGenerator random(1234);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    dir.Write("registry.txt", noise);
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteString("DataFile", "after the noise");
    EXPECT_EQ(reg.ReadString("DataFile"), "after the noise");
    // With .corrupt and .corrupt.2 taken, this copy is numbered 3.
    EXPECT_EQ(dir.Read("registry.txt.corrupt.3"), noise);
}

TEST_F(RegistryTest, TheStoreIsReplacedAtomically)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software", true));
    reg.WriteString("A", "first");
    QFile before(dir.File("registry.txt"));
    // The handle is opened before the rewrite and read after it.
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    reg.WriteString("A", "second");
    EXPECT_TRUE(before.readAll().contains("\"A\"=\"first\"")); // a reader of the old file still reads it whole
    EXPECT_TRUE(StoreText().contains("\"A\"=\"second\""));
    // Only the store and its lock file remain, with no temporary file left behind.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"registry.txt", "registry.txt.lock"}));

    // A store whose folder cannot be made: reads find nothing, writes fail loudly.
    dir.Write("blocker", "a file where the folder should be");
    TScopedEnvironment blocked("ORMEL_REGISTRY", dir.File("blocker/registry.txt"));
    TRegistry nowhere;
    EXPECT_EQ(nowhere.ReadString("A"), "");
    EXPECT_FALSE(nowhere.OpenKey("\\Software", true));
    EXPECT_THROW(nowhere.WriteString("A", "x"), ERegistryException);
}

TEST_F(RegistryTest, AFullDiskLeavesTheStoreAsItWas)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteString("DataFile", "ormeldata.txt");
    reg.WriteInteger("Language", 2);
    const QByteArray before = dir.Read("registry.txt");
    {
        // Only 64 bytes more than the present file may be written, so 4096 more characters cannot
        // fit. The limit ends with this scope, before the reads below.
        FileSizeLimit limit(before.size() + 64);
        EXPECT_THROW(reg.WriteString("State", QString(4096, u'x')), ERegistryException);
    }
    EndAction();
    // The failed write left the file unchanged, byte for byte.
    EXPECT_EQ(dir.Read("registry.txt"), before);
    EXPECT_EQ(reg.ReadString("DataFile"), "ormeldata.txt");
    EXPECT_EQ(reg.ReadInteger("Language"), 2);
    EXPECT_FALSE(reg.ValueExists("State"));
    // The failed write leaves no partial temporary file behind either.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"registry.txt", "registry.txt.lock"}));
}

TEST_F(RegistryTest, AnotherProcessSeesEveryChangeAtOnce)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteString("DataFile", "журнал один.txt");
    // The helper reads the value under the name "datafile", so value names are matched regardless
    // of case.
    EXPECT_EQ(RunHelper({"read", ormelKey, "datafile"}), "журнал один.txt");
    RunHelper({"write", "Software\\Kelmar\\OrmelSW", "DataFile", "второй"});
    // EndAction lets the next read see the helper's write.
    EndAction();
    EXPECT_EQ(reg.ReadString("DataFile"), "второй");
    // An action looks at the file once: what another program changes meanwhile shows from the next one on.
    RunHelper({"write", "Software\\Kelmar\\OrmelSW", "DataFile", "третий"});
    EXPECT_EQ(reg.ReadString("DataFile"), "второй");
    EndAction();
    EXPECT_EQ(reg.ReadString("DataFile"), "третий");

    // Two writers at once lose nothing of each other's.
    const int count = 100;
    QProcess filler;
    filler.start(REGISTRY_HELPER, {"fill", ormelKey, "Other", QString::number(count)});
    for (int i = 0; i < count; ++i)
        reg.WriteInteger("Own" + QString::number(i), i);
    ASSERT_TRUE(filler.waitForFinished(60000));
    ASSERT_EQ(filler.exitCode(), 0) << filler.readAllStandardError().toStdString();
    EndAction();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(reg.ReadInteger("Own" + QString::number(i)), i);
        EXPECT_EQ(reg.ReadInteger("Other" + QString::number(i)), i);
    }

    // A writer waits while a reader holds the lock.
    const int lock = ::open(QFile::encodeName(dir.File("registry.txt.lock")).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_SH), 0);
    QProcess writer;
    writer.start(REGISTRY_HELPER, {"write", ormelKey, "State", "Maximized"});
    // The helper is still running after 500 ms, which shows it is waiting for the lock.
    EXPECT_FALSE(writer.waitForFinished(500));
    EndAction();
    // The blocked write has not reached the file.
    EXPECT_EQ(reg.ReadString("State"), "");
    ::close(lock);
    // Closing the descriptor releases the lock, and the writer then finishes.
    ASSERT_TRUE(writer.waitForFinished(30000));
    EndAction();
    EXPECT_EQ(reg.ReadString("State"), "Maximized");
}

TEST_F(RegistryTest, TheStoreLivesInTheUsersConfigurationFolderUnlessNamed)
{
    // Under the fixture, the store is in the test's folder.
    EXPECT_EQ(RegistryStorePath(), dir.File("registry.txt"));
    // An empty ORMEL_REGISTRY counts as unset.
    TScopedEnvironment unnamed("ORMEL_REGISTRY", QString());
    TScopedEnvironment home("HOME", dir.File("home"));
    {
        TScopedEnvironment config("XDG_CONFIG_HOME", dir.File("config"));
        // A set XDG_CONFIG_HOME gives the path XDG_CONFIG_HOME/ormel/registry.txt, and the folders
        // are created on the first write.
        EXPECT_EQ(RegistryStorePath(), dir.File("config/ormel/registry.txt"));
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ormelKey, true));
        reg.WriteInteger("Language", 2);
        EXPECT_TRUE(dir.Read("config/ormel/registry.txt").contains("\"Language\"=dword:00000002"));
    }
    {
        TScopedEnvironment relative("XDG_CONFIG_HOME", "relative/config");
        // A relative XDG_CONFIG_HOME is ignored, and HOME/.config is used instead.
        EXPECT_EQ(RegistryStorePath(), dir.File("home/.config/ormel/registry.txt"));
    }
    TScopedEnvironment noConfig("XDG_CONFIG_HOME", QString());
    EXPECT_EQ(RegistryStorePath(), dir.File("home/.config/ormel/registry.txt"));
}

TEST_F(RegistryTest, AStoreThatCannotBeUsedIsReportedWithItsFileAndCause)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    // A successful call leaves LastError empty.
    EXPECT_TRUE(reg.LastError().isEmpty());
    reg.WriteString("DataFile", "d.txt");
    EndAction();

    // A program that keeps the store locked: every operation gives up after a few seconds and names the lock.
    const int lock = ::open(QFile::encodeName(dir.File("registry.txt.lock")).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    // An exclusive lock blocks readers as well.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(reg.OpenKey(ormelKey, false));
    // The message names the lock file with native separators.
    EXPECT_TRUE(reg.LastError().contains(QDir::toNativeSeparators(dir.File("registry.txt.lock"))))
        << qPrintable(reg.LastError());
    EXPECT_TRUE(reg.LastError().contains("another program")) << qPrintable(reg.LastError());
    // Giving up must not take 30 seconds.
    EXPECT_LT(waited.elapsed(), 30000);
    // The rest of the action does not wait for the lock again: it fails at once, with the same cause.
    const qint64 firstWait = waited.restart();
    try {
        reg.WriteString("DataFile", "e.txt");
        ADD_FAILURE() << "written under another program's lock";
    } catch (const ERegistryException &e) {
        // The exception carries the same message as LastError.
        EXPECT_EQ(e.Message(), reg.LastError());
    }
    EXPECT_THROW(reg.ReadString("DataFile"), ERegistryException);
    // KeyExists reports false instead of throwing.
    EXPECT_FALSE(reg.KeyExists(ormelKey));
    // The later calls fail without waiting, taking under half the first wait.
    EXPECT_LT(waited.elapsed(), firstWait / 2);
    // The next action tries again, and once the lock is free the store is there as it was.
    EndAction();
    ::close(lock);
    EXPECT_EQ(reg.ReadString("DataFile"), "d.txt");

    // A pipe in the store's place is not waited on.
    TScopedEnvironment pipe("ORMEL_REGISTRY", dir.File("pipe.txt"));
    // Opening a FIFO for reading blocks until a writer opens it, so the store must be rejected
    // before it is opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.File("pipe.txt")).constData(), 0600), 0);
    EXPECT_FALSE(reg.OpenKey(ormelKey, false));
    EXPECT_TRUE(reg.LastError().contains(dir.File("pipe.txt") + ": it is not a regular file"))
        << qPrintable(reg.LastError());
    EXPECT_THROW(reg.WriteString("DataFile", "f.txt"), ERegistryException);
    EndAction();

    // A folder that cannot be made says why.
    dir.Write("blocker", "a file where the folder should be");
    TScopedEnvironment blocked("ORMEL_REGISTRY", dir.File("blocker/registry.txt"));
    EXPECT_FALSE(reg.OpenKey(ormelKey, true));
    const QString cannotCreate = "Cannot create the settings folder " + dir.File("blocker") + ": ";
    // The message names the folder, followed by a cause that must not be empty.
    EXPECT_TRUE(reg.LastError().startsWith(cannotCreate)) << qPrintable(reg.LastError());
    EXPECT_GT(reg.LastError().size(), cannotCreate.size());
}

TEST_F(RegistryTest, TheStoreKeepsItsPlaceAndEveryRewriteIsSeen)
{
    // A relative name is resolved once: a later change of folder does not make a second store.
    const QString start = QDir::currentPath();
    // The relative store name is resolved in the test's folder.
    ASSERT_TRUE(QDir::setCurrent(dir.Path()));
    TScopedEnvironment relative("ORMEL_REGISTRY", "settings/registry.txt");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteInteger("Language", 2);
    ASSERT_TRUE(QDir(dir.Path()).mkdir("elsewhere"));
    ASSERT_TRUE(QDir::setCurrent(dir.File("elsewhere")));
    EXPECT_EQ(reg.ReadInteger("Language"), 2);
    reg.WriteInteger("Language", 1);
    ASSERT_TRUE(QDir::setCurrent(start));
    // The variable now holds the resolved absolute path.
    EXPECT_EQ(qEnvironmentVariable("ORMEL_REGISTRY"), dir.File("settings/registry.txt"));
    EXPECT_TRUE(dir.Read("settings/registry.txt").contains("\"Language\"=dword:00000001"));
    // No second store appeared in the later current folder.
    EXPECT_FALSE(QFile::exists(dir.File("elsewhere/settings/registry.txt")));

    // Another program's rewrite in place, of the same size and with the same time stamp, is still seen.
    const QString path = dir.File("settings/registry.txt");
    const QByteArray before = dir.Read("settings/registry.txt");
    struct stat old;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &old), 0);
    QByteArray after = before;
    // The replacement has the same length, so the file's size does not change.
    after.replace("dword:00000001", "dword:00000002");
    QFile file(path);
    // ReadWrite writes in place over the same file, instead of replacing it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(after), after.size());
    file.close();
    // Restoring the access and modification times leaves the size and the time stamp as they were,
    // so the change cannot be detected from those two alone.
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EndAction();
    EXPECT_EQ(reg.ReadInteger("Language"), 2);
}

TEST_F(RegistryTest, AnUpdateWritesItsChangesTogetherInOneRewriteAtItsEnd)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteString("DataFile", "d.txt");
    const QByteArray before = dir.Read("registry.txt");
    // The inode is recorded so that each later replacement of the file can be detected.
    struct stat file;
    ASSERT_EQ(::stat(QFile::encodeName(dir.File("registry.txt")).constData(), &file), 0);
    {
        // While the update lives, writes are kept until its end.
        TRegistryUpdate update;
        reg.WriteString("State", "Normal");
        ASSERT_TRUE(reg.OpenKey("LUMBRA\\FieldsSettings\\Tunings", true));
        for (int i = 0; i < 100; ++i)
            reg.WriteString("DataValue" + QString::number(i), QString::number(i));
        {
            // The nested update's end writes nothing. Its changes join the outer update.
            TRegistryUpdate nested;
            reg.WriteString("DataValue0", "changed");
            EXPECT_TRUE(reg.DeleteValue("DataValue99"));
        }
        // This module reads its own changes; the file and so a second program see none of them yet, and what the
        // second program writes meanwhile shows once the update has written over it, and stays.
        EXPECT_EQ(reg.ReadString("DataValue0"), "changed");
        EXPECT_EQ(reg.ReadString("DataValue98"), "98");
        EXPECT_FALSE(reg.ValueExists("DataValue99"));
        // The helper sees nothing of the open update.
        EXPECT_EQ(RunHelper({"read", ormelKey, "State"}), "");
        RunHelper({"write", ormelKey, "Language", "Russian"});
        ASSERT_TRUE(reg.OpenKey(ormelKey, false));
        // This process does not see the helper's write while its update is open.
        EXPECT_EQ(reg.ReadString("Language"), "");
        EXPECT_NE(dir.Read("registry.txt"), before);
        struct stat now;
        ASSERT_EQ(::stat(QFile::encodeName(dir.File("registry.txt")).constData(), &now), 0);
        EXPECT_NE(now.st_ino, file.st_ino); // the second program's rewrite
        // The reference moves to the helper's file, so the check below shows that the update's end
        // replaced the file once more.
        file = now;
    }
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(dir.File("registry.txt")).constData(), &after), 0);
    EXPECT_NE(after.st_ino, file.st_ino);
    // The helper's value survives the update's rewrite, so the two sets of changes are merged.
    EXPECT_EQ(reg.ReadString("Language"), "Russian");
    EXPECT_EQ(reg.ReadString("DataFile"), "d.txt");
    const QString tunings = ormelKey + "\\LUMBRA\\FieldsSettings\\Tunings";
    EXPECT_EQ(RunHelper({"read", tunings, "DataValue0"}), "changed");
    EXPECT_EQ(RunHelper({"read", tunings, "DataValue98"}), "98");
    EXPECT_EQ(RunHelper({"read", tunings, "DataValue99"}), "");
    EXPECT_EQ(RunHelper({"read", ormelKey, "Language"}), "Russian");
    EXPECT_EQ(RunHelper({"read", ormelKey, "DataFile"}), "d.txt");
    EXPECT_EQ(RunHelper({"read", ormelKey, "State"}), "Normal");

    // An action that fails on its way writes what it changed before; one whose write fails says so at its end.
    try {
        // Unwinding through the update's end still writes the State change.
        TRegistryUpdate update;
        reg.WriteString("State", "Maximized");
        throw std::runtime_error("the action fails");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(RunHelper({"read", ormelKey, "State"}), "Maximized");
    dir.Write("blocker", "a file where the folder should be");
    TScopedEnvironment blocked("ORMEL_REGISTRY", dir.File("blocker/registry.txt"));
    // Inside the update, writes and reads succeed against a store whose folder cannot be made. The
    // update's end then throws.
    const auto unwritable = [] {
        TRegistryUpdate update;
        TRegistry nowhere;
        ASSERT_TRUE(nowhere.OpenKey(ormelKey, true));
        nowhere.WriteInteger("Language", 2);
        EXPECT_EQ(nowhere.ReadInteger("Language"), 2);
    };
    EXPECT_THROW(unwritable(), ERegistryException);
    EndAction();
    // Nothing was written by the failed update.
    EXPECT_FALSE(TRegistry().KeyExists(ormelKey));
}

TEST_F(RegistryTest, AProgramKilledInTheMiddleOfAnUpdateLeavesTheStoreWhole)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ormelKey, true));
    reg.WriteString("DataFile", "d.txt");
    const QByteArray before = dir.Read("registry.txt");
    const auto start = [](QProcess &helper) {
        // The helper writes 200 values in one update, prints "written", and then waits for a line
        // on its input before ending the update.
        helper.start(REGISTRY_HELPER, {"batch", ormelKey, "Value", "200"});
        EXPECT_TRUE(helper.waitForReadyRead(30000));
        EXPECT_EQ(helper.readLine().trimmed(), "written");
    };

    QProcess killed;
    start(killed);
    // The open update has not touched the file.
    EXPECT_EQ(dir.Read("registry.txt"), before);
    // The helper is killed before its update ends.
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(30000));
    EXPECT_EQ(dir.Read("registry.txt"), before);
    // The killed helper left no temporary files behind.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"registry.txt", "registry.txt.lock"}));

    // The same action carried to its end lands whole.
    QProcess finished;
    start(finished);
    // This process does not see the helper's values before its update ends.
    EXPECT_FALSE(reg.ValueExists("Value0"));
    // The line lets the helper end its update and exit.
    finished.write("\n");
    finished.closeWriteChannel();
    ASSERT_TRUE(finished.waitForFinished(30000));
    ASSERT_EQ(finished.exitCode(), 0) << finished.readAllStandardError().toStdString();
    EndAction();
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(reg.ReadInteger("Value" + QString::number(i)), i);
    EXPECT_EQ(reg.ReadString("DataFile"), "d.txt");
}
