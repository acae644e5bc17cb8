#include "FileSizeLimit.h"
#include "JournalSamples.h"
#include "ManagerFixture.h"
#include "registry/RegistryStore.h"

#include "QtPrint.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
int notified = 0;
// Fails at the second record: reading stops part way, as on a read error.
void FailAtTheSecondRecord()
{
    if (++notified == 2)
        throw std::runtime_error("stopped while reading");
}

// What a cut append of `length` bytes leaves where it lies: line ends only.
QByteArray Blanked(int length)
{
    QByteArray blanked = QByteArray("\r\n").repeated(length / 2);
    return length % 2 ? blanked + "\n" : blanked;
}

// A tuning that, the first time its line is written, lets something else happen first.
struct THookedTuning : TLumbraTuningMessage {
    mutable std::function<void()> Hook;
    QString FormatLine() const override
    {
        if (Hook)
            std::exchange(Hook, {})();
        return TLumbraTuningMessage::FormatLine();
    }
};

qint64 Records(const TOrmelDataManager &manager)
{
    return qint64(manager.TuningCount) + manager.ImageCount + manager.ZeltCount + manager.JDCount;
}

// Sets an environment variable while it lives.
class TEnvironmentScope {
public:
    TEnvironmentScope(const char *name, const QString &value) : name_(name), previous_(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~TEnvironmentScope() { qputenv(name_, previous_); }
    TEnvironmentScope(const TEnvironmentScope &) = delete;
    TEnvironmentScope &operator=(const TEnvironmentScope &) = delete;

private:
    const char *name_;
    QByteArray previous_;
};

// Every rewrite of a journal waits just before it replaces the journal, until `atPause` has run there (on
// another thread, as another program would).
class TRewritePause {
public:
    TRewritePause(const QString &flag, std::function<void()> atPause)
        : scope_("ORMEL_TEST_JOURNAL_PAUSE", flag), watcher_([this, flag, atPause = std::move(atPause)] {
              while (!stop_) {
                  if (QFile::exists(flag)) {
                      atPause();
                      ++Pauses;
                      QFile::remove(flag);
                  }
                  QThread::msleep(5);
              }
          })
    {
    }
    ~TRewritePause()
    {
        stop_ = true;
        watcher_.join();
    }
    TRewritePause(const TRewritePause &) = delete;
    TRewritePause &operator=(const TRewritePause &) = delete;

    std::atomic<int> Pauses = 0;

private:
    TEnvironmentScope scope_;
    std::atomic<bool> stop_ = false;
    std::thread watcher_;
};

// The change check's clock while it lives: the real time, made later by as much as the test says.
class TLaterClock {
public:
    TLaterClock() : previous_(std::exchange(JournalClock, &Now)) { Late = 0; }
    ~TLaterClock() { JournalClock = previous_; }
    TLaterClock(const TLaterClock &) = delete;
    TLaterClock &operator=(const TLaterClock &) = delete;

    static inline std::atomic<qint64> Late = 0; // nanoseconds

private:
    static qint64 Now() { return QDateTime::currentMSecsSinceEpoch() * 1000000 + Late; }
    qint64 (*previous_)();
};

class JournalSafety : public testing::Test, public ManagerFixture {
protected:
    JournalSafety()
    {
        RemoveKeptJournals();
        QDir().mkpath(Dir.File("tmp"));
    }
    ~JournalSafety() override { RemoveKeptJournals(); }

    // Where a journal would be kept when the settings store's folder takes none: folders of this test's own.
    TEnvironmentScope Home{"HOME", Dir.File("home")};
    TEnvironmentScope Temporary{"TMPDIR", Dir.File("tmp")};

    // The journals kept beside the settings store, oldest first.
    static QStringList KeptJournals()
    {
        const QDir folder = QFileInfo(RegistryStorePath()).absoluteDir();
        QStringList kept;
        const QStringList names =
            folder.entryList({"ormeldata-unsaved-*.txt"}, QDir::Files, QDir::Time | QDir::Reversed);
        for (const QString &name : names)
            kept << folder.filePath(name);
        return kept;
    }
    static void RemoveKeptJournals()
    {
        for (const QString &kept : KeptJournals())
            QFile::remove(kept);
    }
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Add(TOrmelDataManager &manager, const QByteArray &line) const
    {
        manager.AddDataLine(line.constData(), qint32(line.size()));
    }
    // A file that exists but cannot be opened for reading, whoever reads it.
    QString Socket() const
    {
        const QString path = Dir.File("socket.txt");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        const size_t length = size_t(qMin<qsizetype>(name.size(), sizeof address.sun_path - 1));
        std::memcpy(address.sun_path, name.constData(), length);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
        return path;
    }
};
} // namespace

TEST_F(JournalSafety, AJournalNotReadCompletelyIsNeverReplaced)
{
    const QByteArray journal =
        CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line()});
    Dir.Write("ormeldata.txt", journal);
    notified = 0;
    Manager->OnChangeData = &FailAtTheSecondRecord;
    EXPECT_THROW(Manager->LoadDataFile(Journal), std::runtime_error);
    Manager->OnChangeData = nullptr;
    EXPECT_TRUE(Manager->JournalReadIncomplete());
    ASSERT_EQ(Manager->TuningCount, 2);
    EXPECT_TRUE(Manager->DeleteTuning(Manager->TuningMessages[0]));
    try {
        Manager->SaveDataFile();
        ADD_FAILURE() << "the journal was replaced";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains("not read completely")) << error.Message().toStdString();
    }
    EXPECT_EQ(JournalBytes(), journal);

    // Appending loses nothing, so it goes on.
    const QByteArray added = TuningLine{.Id = 9}.Line();
    Add(*Manager, added);
    EXPECT_EQ(JournalBytes(), journal + added + "\r\n");

    // At exit the records in memory are kept elsewhere, and the user is told where.
    Manager.reset();
    EXPECT_EQ(JournalBytes(), journal + added + "\r\n");
    const QStringList kept = KeptJournals();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Read(kept[0]), CrLfLines({TuningLine{.Id = 2}.Line(), added}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(Journal))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains("not read completely")) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(kept[0]))) << Messages[0].toStdString();

    // A file that cannot be opened, and one whose first read fails. A complete read of the journal makes it
    // replaceable again.
    for (const QString &unreadable : {Socket(), QString("/proc/self/mem")}) {
        SCOPED_TRACE(unreadable.toStdString());
        Manager = NewManager();
        EXPECT_THROW(Manager->LoadDataFile(unreadable), EInOutError);
        EXPECT_TRUE(Manager->JournalReadIncomplete());
        EXPECT_THROW(Manager->SaveDataFile(), EInOutError);
        EXPECT_TRUE(QFileInfo::exists(unreadable));
        Manager->LoadDataFile(Journal);
        EXPECT_FALSE(Manager->JournalReadIncomplete());
    }
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(JournalSafety, LinesTheRecordsCannotHoldWholeAreKeptUnchanged)
{
    QByteArray tuningPicture = Picture(1458);
    tuningPicture[1000] = ' ';
    QByteArray tuningPictureEnd = Picture(1458);
    tuningPictureEnd[2900] = ' ';
    QByteArray imagePicture = Picture(1800);
    imagePicture[1000] = ' ';
    QByteArray imagePictureEnd = Picture(1800);
    imagePictureEnd[3590] = ' ';
    const QByteArray zelt = ZeltLine().Line();
    const QList<QByteArray> variants{
        TuningLine{.Id = 2, .PictureHex = tuningPicture}.Line(),
        TuningLine{.Id = 2, .PictureHex = tuningPictureEnd}.Line(),
        TuningLine{.Id = 2, .Comments = QString(101, u'c')}.Line(),
        TuningLine{.Id = 2, .Name = QString(41, u'n')}.Line(),
        ImageLine{.PictureHex = imagePicture}.Line(),
        ImageLine{.PictureHex = imagePictureEnd}.Line(),
        ImageLine{.ImageType = 1}.Line(),
        ImageLine{.SizeX = 10, .SizeY = 10, .ImageType = 2, .PictureHex = Picture(99)}.Line(),
        ImageLine{.Comments = QString(101, u'k')}.Line(),
        ImageLine{.ControlMade = QString(61, u'y')}.Line(),
        QByteArray(zelt).replace("0 0 11 ", "0 0 19X9 "),
        QByteArray(zelt).replace("0 0 11 ", "0 0 4294967295 "),
        QByteArray(zelt).replace("0 0 11 ", "0 0 0x1F "),
        zelt.left(60),
        ZeltLine{.Text2 = QString(21, u't')}.Line(),
        RimLine{.Block = Picture(109, 7)}.Line(),
        RimLine{.Text = "ELEVEN-CHAR"}.Line(),
        ShaftLine().Line() + " 05",
    };
    const QByteArray good = TuningLine{.Id = 1}.Line();
    for (const QByteArray &variant : variants) {
        SCOPED_TRACE(variant.left(100).toStdString());
        Manager = Load(CrLfLines({good, variant}));
        EXPECT_EQ(Records(*Manager), 1);
        EXPECT_EQ(Manager->ErrorCount, 1);
        EXPECT_EQ(Manager->UnreadLines(), QList<QByteArray>{variant});
        ASSERT_TRUE(Manager->DeleteTuning(Manager->TuningMessages[0]));
        Manager->SaveDataFile();
        EXPECT_EQ(JournalBytes(), variant + "\r\n");
    }
    // The picture an impact image is drawn from is as large as its grid.
    Manager = Load(CrLfLines({ImageLine{.SizeX = 10, .SizeY = 10, .ImageType = 2, .PictureHex = Picture(100)}.Line()}));
    EXPECT_EQ(Manager->ImageCount, 1);

    // The lines one load could not read belong to that load's journal only.
    const QByteArray unknown = "7 7 unknown";
    Manager = Load(CrLfLines({good, unknown}));
    Manager->LoadDataFile(Journal);
    EXPECT_EQ(Manager->UnreadLines(), QList<QByteArray>{unknown});
    Dir.Write("second.txt", CrLfLines({TuningLine{.Id = 2}.Line()}));
    Manager->LoadDataFile(Dir.File("second.txt"));
    EXPECT_TRUE(Manager->UnreadLines().isEmpty());
    Manager->SaveDataFile();
    EXPECT_EQ(Dir.Read("second.txt"), CrLfLines({good, TuningLine{.Id = 2}.Line()}));

    // Lines of blanks and control bytes hold no record and are no error; only a line without any byte goes.
    const QList<QByteArray> blank{"   ", QByteArray("\t\x01\0 \x1f", 5)};
    Manager = Load(CrLfLines({good, blank[0], "", blank[1]}));
    EXPECT_EQ(Manager->ErrorCount, 0);
    EXPECT_EQ(Manager->UnreadLines(), blank);
    Manager->SaveDataFile();
    EXPECT_EQ(JournalBytes(), CrLfLines({good, blank[0], blank[1]}));
}

TEST_F(JournalSafety, AFailedAppendLeavesNoCutLineAndItsRecordReachesTheJournalLater)
{
    const QByteArray journal = CrLfLines({TuningLine{.Id = 1}.Line()});
    Manager = Load(journal);
    const QByteArray second = TuningLine{.Id = 2}.Line();
    testing::internal::CaptureStderr();
    {
        FileSizeLimit limit(journal.size() + 100);
        Add(*Manager, second);
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(JournalBytes(), journal + Blanked(100));
    EXPECT_EQ(Manager->ErrorCount, 1);
    EXPECT_EQ(Manager->TuningCount, 2);
    // The failure names the file and its cause.
    EXPECT_NE(reported.find(QDir::toNativeSeparators(Journal).toStdString()), std::string::npos) << reported;
    EXPECT_NE(reported.find("File too large"), std::string::npos) << reported;

    // The next append that succeeds writes it first.
    const QByteArray third = TuningLine{.Id = 3}.Line();
    Add(*Manager, third);
    EXPECT_EQ(JournalBytes(), journal + Blanked(100) + second + "\r\n" + third + "\r\n");

    // Without a later append, the rewrite at exit writes it: the empty lines are this program's own, no other
    // hand's change, and go.
    {
        FileSizeLimit limit(JournalBytes().size() + 101);
        Add(*Manager, TuningLine{.Id = 4}.Line());
    }
    Manager.reset();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(JournalBytes(), CrLfLines({TuningLine{.Id = 1}.Line(), second, third, TuningLine{.Id = 4}.Line()}));
}

// Another program appends while a failed append blanks its bytes: only this program's bytes change, and the
// other's stay where they landed. Bytes the file no longer holds (it was cut meanwhile) are not written again.
// Either way the journal is no longer the one this program knows: the records go to the kept copy at exit.
TEST_F(JournalSafety, AFailedAppendBlanksOnlyItsOwnBytesAndAJournalChangedMeanwhileIsNotReplaced)
{
    const QByteArray journal = CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line()});
    const QByteArray other = TuningLine{.Id = 8}.Line() + "\r\n";
    const QByteArray cut = journal.left(journal.size() - 10);
    for (const bool cutMeanwhile : {false, true}) {
        SCOPED_TRACE(cutMeanwhile ? "cut meanwhile" : "appended meanwhile");
        RemoveKeptJournals();
        Manager = Load(journal);
        std::optional<FileSizeLimit> limit(std::in_place, journal.size() + 100);
        {
            TRewritePause pause(Dir.File("pause"), [&] {
                limit.reset();
                QFile file(Journal);
                if (cutMeanwhile)
                    ASSERT_TRUE(file.resize(cut.size()));
                else {
                    ASSERT_TRUE(file.open(QIODevice::Append));
                    ASSERT_EQ(file.write(other), other.size());
                }
            });
            Add(*Manager, TuningLine{.Id = 3}.Line());
            EXPECT_EQ(pause.Pauses, 1);
        }
        EXPECT_EQ(Manager->ErrorCount, 1);
        const QByteArray after = cutMeanwhile ? cut : journal + Blanked(100) + other;
        EXPECT_EQ(JournalBytes(), after);
        Manager.reset();
        EXPECT_EQ(JournalBytes(), after);
        ASSERT_EQ(KeptJournals().size(), 1);
        EXPECT_EQ(Read(KeptJournals()[0]), journal + TuningLine{.Id = 3}.Line() + "\r\n");
        ASSERT_FALSE(Messages.isEmpty());
        EXPECT_TRUE(Messages.last().contains("changed by another program")) << Messages.last().toStdString();
    }
}

namespace {
// Another program appending lines of its own to the journal without pause, as fast as it can, until it is told
// to stop (or a write of its fails).
class TOtherWriter {
public:
    explicit TOtherWriter(const QString &journal)
        : fd_(::open(QFile::encodeName(journal).constData(), O_WRONLY | O_APPEND)), thread_([this] {
              while (!stop_) {
                  const QByteArray line = Line(Written);
                  if (::write(fd_, line.constData(), size_t(line.size())) != line.size()) {
                      stop_ = true;
                      return;
                  }
                  ++Written;
              }
          })
    {
    }
    ~TOtherWriter()
    {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    TOtherWriter(const TOtherWriter &) = delete;
    TOtherWriter &operator=(const TOtherWriter &) = delete;

    static QByteArray Line(int n) { return "7 7 other " + QByteArray::number(n) + "\r\n"; }
    // Waits until the writer has appended another line.
    void WaitForAnother() const
    {
        for (const int seen = Written; Written == seen && !stop_;)
            std::this_thread::yield();
    }

    std::atomic<int> Written = 0;

private:
    int fd_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

TOtherWriter *otherWriter = nullptr;
int writeCalls = 0;

// Cuts every append: half of it, then (every second append) a few bytes more, each followed by lines of the
// other writer, then a full disk.
ssize_t CutWrite(int fd, const void *bytes, size_t size)
{
    static int appends = 0;
    const int call = ++writeCalls;
    const int pieces = 1 + appends % 2;
    if (call > pieces) {
        ++appends;
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::write(fd, bytes, call == 1 ? size / 2 : qMin<size_t>(size, 7));
    otherWriter->WaitForAnother();
    return written;
}
} // namespace

// Appends of this program cut part-way while another program appends without pause: every line of the other's
// is there once, whole and on a line of its own; of this program's pieces only empty lines are left, which a
// reader passes over without an error.
TEST_F(JournalSafety, ACutAppendCostsAProgramAppendingMeanwhileNoByte)
{
    const QByteArray journal = CrLfLines({TuningLine{.Id = 1}.Line()});
    Manager = Load(journal);
    const int cut = 30;
    {
        TOtherWriter other(Journal);
        otherWriter = &other;
        const auto previous = std::exchange(JournalWrite, &CutWrite);
        testing::internal::CaptureStderr();
        for (int id = 2; id < 2 + cut; ++id) {
            writeCalls = 0;
            Add(*Manager, TuningLine{.Id = id}.Line());
        }
        testing::internal::GetCapturedStderr();
        JournalWrite = previous;
        otherWriter = nullptr;
    }
    EXPECT_EQ(Manager->ErrorCount, cut);
    // The records of the cut appends are written by the next append that succeeds.
    Add(*Manager, TuningLine{.Id = 2 + cut}.Line());
    EXPECT_EQ(Manager->ErrorCount, cut);

    QList<QByteArray> theirs;
    qsizetype empty = 0;
    QList<QByteArray> ours;
    const QByteArray bytes = JournalBytes();
    ASSERT_TRUE(bytes.startsWith(journal));
    SplitJournalLines(QByteArrayView(bytes).sliced(journal.size()), true, [&](QByteArrayView line) {
        if (line.isEmpty())
            ++empty;
        else if (line.startsWith("7 7 other "))
            theirs << line.toByteArray();
        else
            ours << line.toByteArray();
    });
    EXPECT_GT(empty, 0);
    ASSERT_GT(theirs.size(), cut);
    for (qsizetype n = 0; n < theirs.size(); ++n)
        ASSERT_EQ(theirs[n] + "\r\n", TOtherWriter::Line(int(n)));
    ASSERT_EQ(ours.size(), cut + 1);
    for (int n = 0; n <= cut; ++n)
        EXPECT_EQ(ours[n], TuningLine{.Id = 2 + n}.Line());

    Manager = NewManager();
    Manager->LoadDataFile(Journal);
    EXPECT_EQ(Manager->ErrorCount, 0);
    EXPECT_EQ(Manager->TuningCount, cut + 2);
    EXPECT_EQ(Manager->UnreadLines(), theirs);
}

// The check takes a journal for settled by the time before it was opened: one rewritten in place while a read
// takes its time, however long, has its bytes compared before it would be replaced.
TEST_F(JournalSafety, AJournalRewrittenWhileItIsReadIsNotTakenForSettled)
{
    const QByteArray journal = CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line()});
    QByteArray rewritten = journal;
    rewritten.replace(TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line());
    ASSERT_EQ(rewritten.size(), journal.size());
    Dir.Write("ormeldata.txt", journal);
    TLaterClock clock;
    bool rewrote = false;
    TJournalStamp stamp = ReadJournalLines(Journal, [](QByteArrayView) {}, [&](qint64, qint64) {
        if (std::exchange(rewrote, true))
            return;
        Dir.Write("ormeldata.txt", rewritten);
        TLaterClock::Late = qint64(10) * 1000 * 1000 * 1000;
    });
    ASSERT_TRUE(rewrote);
    EXPECT_FALSE(JournalUnchanged(stamp));
}

TEST_F(JournalSafety, AFailedRewriteAtExitKeepsTheJournalBesideTheSettingsAndSaysSo)
{
    QList<QByteArray> lines;
    for (int id = 1; id <= 20; ++id)
        lines << TuningLine{.Id = id}.Line() + "\r\n";
    const QByteArray journal = lines.join();
    // A full disk: the kept copy cannot be written either, and the user learns that the changes are lost.
    Manager = Load(journal);
    Manager->DeleteTuning(Manager->TuningMessages[0]);
    {
        FileSizeLimit limit(journal.size() / 2);
        Manager.reset();
    }
    EXPECT_EQ(JournalBytes(), journal);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(Journal))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains("File too large")) << Messages[0].toStdString();
    EXPECT_FALSE(Messages[0].contains("Unknown error")) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains("lost")) << Messages[0].toStdString();
    EXPECT_TRUE(KeptJournals().isEmpty());

    // A folder that takes no file: each failure keeps the journal in a file of its own.
    Dir.Write("folder", "a file, not a folder");
    const QString unwritable = Dir.File("folder/ormeldata.txt");
    for (int round = 1; round <= 2; ++round) {
        Manager = Load(journal);
        Manager->DataFileName = unwritable;
        Manager->DeleteTuning(Manager->TuningMessages[round]);
        Manager.reset();
        const QStringList kept = KeptJournals();
        ASSERT_EQ(kept.size(), round);
        QList<QByteArray> expected = lines;
        expected.removeAt(round);
        EXPECT_EQ(Read(kept.last()), expected.join());
        ASSERT_EQ(Messages.size(), round + 1);
        EXPECT_TRUE(Messages.last().contains(QDir::toNativeSeparators(unwritable))) << Messages.last().toStdString();
        EXPECT_TRUE(Messages.last().contains(QDir::toNativeSeparators(kept.last()))) << Messages.last().toStdString();
    }
    EXPECT_NE(Read(KeptJournals()[0]), Read(KeptJournals()[1]));
}

// Two programs whose saves fail at the same moment keep their journals under the same name: the one that comes
// second takes another name, and each message names the file that holds its records.
TEST_F(JournalSafety, KeptJournalsOfTwoProgramsFailingAtOnceBothSurvive)
{
    Dir.Write("folder", "a file, not a folder");
    const QByteArray journal =
        CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line()});
    Manager = Load(journal);
    auto other = Load(journal);
    Manager->DataFileName = other->DataFileName = Dir.File("folder/ormeldata.txt");
    Manager->DeleteTuning(Manager->TuningMessages[0]);
    other->DeleteTuning(other->TuningMessages[1]);
    // The other program's journal is kept while this one's is written.
    auto *hooked = NewObject<THookedTuning>(&TLumbraTuningMessage::Create);
    hooked->Hook = [&other] { other.reset(); };
    Manager->TuningMessages.SetLength(Manager->TuningCount + 1);
    Manager->TuningMessages[Manager->TuningCount++] = hooked;
    Manager.reset();

    const QStringList kept = KeptJournals();
    ASSERT_EQ(kept.size(), 2);
    ASSERT_EQ(Messages.size(), 2);
    const QByteArray others = CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 3}.Line()});
    const QByteArray ours = CrLfLines({TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line()});
    const QString othersFile = Read(kept[0]) == others ? kept[0] : kept[1];
    const QString oursFile = othersFile == kept[0] ? kept[1] : kept[0];
    EXPECT_EQ(Read(othersFile), others);
    EXPECT_TRUE(Read(oursFile).startsWith(ours));
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(othersFile))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[1].contains(QDir::toNativeSeparators(oursFile))) << Messages[1].toStdString();
    // Nothing of either save is left beside them.
    EXPECT_EQ(QDir(QFileInfo(kept[0]).absolutePath()).entryList({"ormeldata*.new"}, QDir::Files), QStringList());
}

// A start removes the new files that saves of a program ended half-way left, beside the journal and wherever a
// journal is kept, but not one that a running program still writes, nor a file of the user's that looks alike.
TEST_F(JournalSafety, AStartRemovesOnlyTheLeftoversOfSaves)
{
    const QString settings = QFileInfo(RegistryStorePath()).absolutePath();
    const QString hex = "0123456789abcdef";
    QDir().mkpath(Dir.File("home"));
    const QStringList leftovers{
        Journal + ".korvath-save-" + hex + ".new",
        settings + "/ormeldata-unsaved-20240115-101010.txt.korvath-save-" + hex + ".new",
        Dir.File("home/ormeldata-unsaved-20240115-101010-2.txt.korvath-save-" + hex + ".new"),
        Dir.File("tmp/ormeldata-unsaved-20240115-101010.txt.korvath-save-" + hex + ".new"),
    };
    const QString written = settings + "/ormeldata-unsaved-20240116-101010.txt.korvath-save-" + hex + ".new";
    const QStringList users{
        Journal + ".20240115.new",
        Journal + ".0123abcd.new",
        Journal + ".korvath-save-0123456789ABCDEF.new",
        Journal + ".korvath-save-" + hex + "0.new",
        Dir.File("other.txt.korvath-save-" + hex + ".new"),
        settings + "/ormeldata-unsaved-20240115-101010.txt.20240115.new",
        settings + "/notes.txt.korvath-save-" + hex + ".new",
    };
    for (const QString &path : leftovers + users + QStringList{written}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("bytes");
    }
    // Another program writing a kept journal holds its new file's lock.
    const int held = ::open(QFile::encodeName(written).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    Manager = Load(CrLfLines({TuningLine{.Id = 1}.Line()}));
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : users + QStringList{written})
        EXPECT_EQ(Read(path), "bytes") << path.toStdString();
    ::close(held);
    for (const QString &path : users + QStringList{written})
        QFile::remove(path);
}

TEST_F(JournalSafety, AJournalChangedByAnotherProgramIsNotReplaced)
{
    const QByteArray journal =
        CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line()});
    Manager = Load(journal);
    auto other = Load(journal);
    // Its own appends are no other hand's change.
    Add(*Manager, TuningLine{.Id = 4}.Line());
    Manager->DeleteTuning(Manager->TuningMessages[0]);
    Manager.reset();
    const QByteArray first =
        CrLfLines({TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line(), TuningLine{.Id = 4}.Line()});
    ASSERT_EQ(JournalBytes(), first);
    EXPECT_TRUE(Messages.isEmpty());

    // The second program does not undo the first one's changes.
    other->DeleteTuning(other->TuningMessages[2]);
    other.reset();
    EXPECT_EQ(JournalBytes(), first);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains("changed by another program")) << Messages[0].toStdString();
    ASSERT_EQ(KeptJournals().size(), 1);
    EXPECT_EQ(Read(KeptJournals()[0]), CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line()}));

    // A change of the same size at the same time is found by its bytes.
    Manager = Load(first);
    QByteArray changed = first;
    changed.replace(TuningLine{.Id = 4}.Line(), TuningLine{.Id = 5}.Line());
    ASSERT_EQ(changed.size(), first.size());
    const QDateTime modified = QFileInfo(Journal).lastModified();
    Dir.Write("ormeldata.txt", changed);
    QFile file(Journal);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    Manager->DeleteTuning(Manager->TuningMessages[0]);
    EXPECT_THROW(Manager->SaveDataFile(), EInOutError);
    EXPECT_EQ(JournalBytes(), changed);
}

TEST_F(JournalSafety, ALineAppendedWhileTheNewJournalIsWrittenKeepsTheJournalAndTheRecordsGoToTheKeptCopy)
{
    const QByteArray journal =
        CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line()});
    const QByteArray appended = TuningLine{.Id = 9}.Line() + "\r\n";
    Manager = Load(journal);
    Manager->DeleteTuning(Manager->TuningMessages[0]);
    {
        TRewritePause pause(Dir.File("pause"), [&] {
            QFile file(Journal);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(appended);
        });
        Manager.reset();
        EXPECT_EQ(pause.Pauses, 1);
    }
    EXPECT_EQ(JournalBytes(), journal + appended);
    const QStringList kept = KeptJournals();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Read(kept[0]), CrLfLines({TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line()}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains("changed by another program")) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(kept[0]))) << Messages[0].toStdString();
    // Nothing of the new journal is left beside the old one.
    EXPECT_EQ(QDir(Dir.Path()).entryList({"ormeldata*"}, QDir::Files), QStringList{"ormeldata.txt"});

    // Its own append is no other program's change, however soon the rewrite follows it.
    Manager = Load(journal);
    Add(*Manager, appended.chopped(2));
    Manager->DeleteTuning(Manager->TuningMessages[0]);
    Manager.reset();
    EXPECT_EQ(JournalBytes(), CrLfLines({TuningLine{.Id = 2}.Line(), TuningLine{.Id = 3}.Line(),
                                         TuningLine{.Id = 9}.Line()}));
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(JournalSafety, AJournalTheSettingsFolderCannotTakeIsKeptInTheHomeFolderElseInTheTemporaryFolder)
{
    const QByteArray journal = CrLfLines({TuningLine{.Id = 1}.Line(), TuningLine{.Id = 2}.Line()});
    const QByteArray kept = CrLfLines({TuningLine{.Id = 2}.Line()});
    Dir.Write("file", "a file, not a folder");
    TEnvironmentScope store("ORMEL_REGISTRY", Dir.File("file/registry.txt"));
    const auto keepOnce = [&] {
        Manager = Load(journal);
        Manager->DataFileName = Dir.File("file/ormeldata.txt");
        Manager->DeleteTuning(Manager->TuningMessages[0]);
        Manager.reset();
    };
    const auto keptIn = [](const QString &folder) {
        return QDir(folder).entryList({"ormeldata-unsaved-*.txt"}, QDir::Files);
    };

    keepOnce();
    ASSERT_EQ(keptIn(Dir.File("home")).size(), 1);
    const QString home = Dir.File("home/" + keptIn(Dir.File("home"))[0]);
    EXPECT_EQ(Read(home), kept);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QDir::toNativeSeparators(home))) << Messages[0].toStdString();

    {
        TEnvironmentScope noHome("HOME", Dir.File("file/home"));
        keepOnce();
        ASSERT_EQ(keptIn(Dir.File("tmp")).size(), 1);
        const QString temporary = Dir.File("tmp/" + keptIn(Dir.File("tmp"))[0]);
        EXPECT_EQ(Read(temporary), kept);
        ASSERT_EQ(Messages.size(), 2);
        EXPECT_TRUE(Messages[1].contains(QDir::toNativeSeparators(temporary))) << Messages[1].toStdString();

        TEnvironmentScope noTemporary("TMPDIR", Dir.File("file/tmp"));
        keepOnce();
        ASSERT_EQ(Messages.size(), 3);
        EXPECT_TRUE(Messages[2].contains("are lost")) << Messages[2].toStdString();
    }
    EXPECT_EQ(keptIn(Dir.File("home")).size() + keptIn(Dir.File("tmp")).size(), 2);
    EXPECT_EQ(JournalBytes(), journal);
}
