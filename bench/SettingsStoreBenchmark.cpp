// Settings store benchmark (run by hand): settings_store_benchmark [--runs N] [--dir FOLDER] [records]
//
// Drives the inspection plug-in's real window in this process over a sample journal (1,000 records unless given)
// and counts, for each user action that reaches the settings store, how often the store file is rewritten, how
// often it and its lock file are opened, and how long the action takes: opening the window, OK in the column criteria dialog (one criterion changed) and closing
// the window; first on an empty store, where every value is new, then again with the values stored. The
// reference, measured in the same run, is one rewrite of the same store for one changed value.
// FOLDER holds the store and the journal (a temporary folder unless given): put it on a slow disk to see what
// each rewrite, synced to the disk, costs there.

#include "BenchSession.h"
#include "controls/Edit.h"
#include "controls/PageControl.h"
#include "forms/ModalHook.h"
#include "mainwindow/LumbraWindow.h"
#include "registry/Registry.h"
#include "tables/CriteriaDialog.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {
struct TStoreUse {
    int Rewrites = 0;
    int Opens = 0;
};

// Counts the rewrites of the store, each one a finished file renamed (or, where there was none, linked) into its
// place, and the opens of the store and its lock file.
class TStoreWatch {
public:
    explicit TStoreWatch(const QString &folder)
    {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE | IN_OPEN);
    }
    ~TStoreWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TStoreWatch(const TStoreWatch &) = delete;
    TStoreWatch &operator=(const TStoreWatch &) = delete;

    // What happened to registry.txt and registry.txt.lock since the last call.
    TStoreUse Take()
    {
        TStoreUse use;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t size; fd_ >= 0 && (size = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                const bool store = event->len > 0 && qstrcmp(event->name, "registry.txt") == 0;
                if (store && (event->mask & (IN_MOVED_TO | IN_CREATE)))
                    ++use.Rewrites;
                if ((event->mask & IN_OPEN) && (store || (event->len > 0 && qstrcmp(event->name, "registry.txt.lock") == 0)))
                    ++use.Opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return use;
    }

private:
    int fd_ = -1;
};

struct TAction {
    std::vector<double> Times;
    std::vector<int> Rewrites;
    std::vector<int> Opens;

    void Add(double ms, const TStoreUse &use)
    {
        Times.push_back(ms);
        Rewrites.push_back(use.Rewrites);
        Opens.push_back(use.Opens);
    }
};

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Figure(const char *what, const TAction &action, double reference)
{
    const double ms = Median(action.Times);
    std::printf("  %-28s %8.2f ms  %3d rewrites  %4d opens   one rewrite %6.2f ms  (x%.1f)\n", what, ms,
                Median(action.Rewrites), Median(action.Opens), reference, ms / std::max(reference, 1e-3));
}


bool Run(int records, int runs, const QString &folder)
{
    const QString path = QDir(folder).filePath("ormeldata.txt");
    if (!WriteSampleJournal(records, path))
        return false;
    const TLumbraSession session(path);
    TfrmLumbra *form = frmLumbra;
    std::printf("%d records, settings store %s\n", records, qPrintable(QDir(folder).filePath("registry.txt")));

    TStoreWatch watch(folder);
    const QString store = QDir(folder).filePath("registry.txt");
    // The dialog's user changes the tuning ID criterion's operand on every run, so each OK has a change to store.
    int value = 0;
    int written = 0;
    const TModalHookScope user([&value](const TModalRequest &request) {
        auto *dialog = dynamic_cast<TfrmGridCrit *>(request.Source);
        if (!dialog)
            return int(mrCancel);
        dialog->pcFields->SetActivePageIndex(2);
        dialog->pcFieldsChange(dialog);
        dialog->edDataValue->SetText(QString::number(++value));
        return int(mrOk);
    });
    // The action on its own, then what it did to the store.
    const auto measure = [&watch](TAction &action, const std::function<void()> &work) {
        EndUserAction();
        watch.Take();
        const double ms = Milliseconds(work);
        action.Add(ms, watch.Take());
    };
    for (const bool empty : {true, false}) {
        TAction open, criteria, close, single;
        for (int run = 0; run < runs; ++run) {
            if (empty)
                QFile::remove(store);
            measure(open, [] { TmpObj->DoConfigAction(nullptr); });
            measure(criteria, [form] { form->EditCriteria(form->sgTunings); });
            measure(close, [form] { form->Close(); });
            measure(single, [&written] {
                TRegistry registry;
                registry.OpenKey(QStringLiteral("\\Software\\Kelmar\\OrmelSW\\Benchmark"), true);
                registry.WriteInteger("Written", ++written);
            });
        }
        const double reference = Median(single.Times);
        std::printf(empty ? " on an empty store:\n" : " with the values stored:\n");
        Figure("opening the window", open, reference);
        Figure("OK in the criteria dialog", criteria, reference);
        Figure("closing the window", close, reference);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    int records = 1000;
    QString dir;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = args[++i].toInt(&ok);
        else if (args[i] == "--dir" && i + 1 < args.size())
            dir = args[++i];
        else
            records = args[i].toInt(&ok);
        if (!ok || runs < 1 || records < 1) {
            std::fprintf(stderr, "Usage: settings_store_benchmark [--runs N] [--dir FOLDER] [records]\n");
            return 2;
        }
    }
    QTemporaryDir temporary(dir.isEmpty() ? QDir::tempPath() + "/settings_store_benchmark-XXXXXX"
                                          : QDir(dir).filePath("settings_store_benchmark-XXXXXX"));
    qputenv("ORMEL_REGISTRY", QFile::encodeName(QDir(temporary.path()).filePath("registry.txt")));
    return Run(records, runs, temporary.path()) ? 0 : 1;
}
