/*
 * Runs the program in a session folder of its own under a script and gathers what it reports. The
 * constructor copies rostrel and the requested libraries into the temporary folder. The settings
 * accessors point this process's store at the folder's registry.txt for a single call each. Run
 * writes script.txt, starts the program with an environment that sends its store, script and
 * plug-in log into the folder, and serves pauses through a pause file. It then parses standard
 * output into TRecord lines, which TRunResult's queries filter by kind and field.
 */
#include "HostSession.h"

#include "registry/Registry.h"
#include "rtl/Exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Root key of every settings accessor; KeyPath appends a subkey below it.
const QString SettingsKey = QStringLiteral("Software\\Kelmar\\OrmelSW");

// Points this process's settings store at the session's while it lives, as a user action of its own: the store
// is looked at anew, so what the program wrote meanwhile shows.
class TStoreScope {
public:
    // The old value is kept so that the destructor restores it once the call that owns this scope
    // returns.
    explicit TStoreScope(const QString &path) : previous_(qgetenv("ORMEL_REGISTRY"))
    {
        // Objects queued for deferred deletion are deleted before the store's path changes, not
        // later while it points elsewhere.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("ORMEL_REGISTRY", path.toLocal8Bit());
    }
    ~TStoreScope() { qputenv("ORMEL_REGISTRY", previous_); }
    TStoreScope(const TStoreScope &) = delete;
    TStoreScope &operator=(const TStoreScope &) = delete;

private:
    QByteArray previous_;
};

// An empty key addresses the root itself; "LUMBRA" gives the root, a backslash, then "LUMBRA".
QString KeyPath(const QString &key) { return key.isEmpty() ? SettingsKey : SettingsKey + u'\\' + key; }

// After a backslash, t, n and r become TAB, newline and carriage return, and any other character
// is kept without the backslash, so a doubled backslash yields one. A backslash at the very end
// stays as it is. For example, "a\tb" yields a, a TAB, then b.
QString Unescaped(const QString &value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        result += next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return result;
}

// The first TAB field is the kind, and each later one is name=value. A later field without '='
// gets -1 from indexOf, so left and mid both return the whole field, and "flag" becomes name
// "flag" with value "flag". A repeated name keeps its last value.
TRecord ParseRecord(const QString &line)
{
    const QStringList parts = line.split(u'\t');
    TRecord record{parts.value(0), {}};
    for (const QString &part : parts.mid(1)) {
        const qsizetype equals = part.indexOf(u'=');
        record.Fields.insert(part.left(equals), Unescaped(part.mid(equals + 1)));
    }
    return record;
}
} // namespace

QString Line(std::initializer_list<QString> fields) { return QStringList(fields).join(u'\t'); }

// The same as Line, but the first field is always "answer".
QString Answer(std::initializer_list<QString> fields)
{
    QStringList line{"answer"};
    line.append(QStringList(fields));
    return line.join(u'\t');
}

QList<TRecord> TRunResult::Of(const QString &kind) const
{
    QList<TRecord> result;
    for (const TRecord &record : Records)
        if (record.Kind == kind)
            result.append(record);
    return result;
}

std::optional<TRecord> TRunResult::Find(const QString &kind, const QString &field, const QString &value) const
{
    for (const TRecord &record : Records)
        if (record.Kind == kind && record[field] == value)
            return record;
    return std::nullopt;
}

QStringList TRunResult::Column(const QString &kind, const QString &field) const
{
    QStringList result;
    for (const TRecord &record : Of(kind))
        result.append(record[field]);
    return result;
}

// Top-level entries are those whose path has no dot, such as "2" but not "2.0".
QStringList TRunResult::MenuBar() const
{
    QStringList result;
    for (const TRecord &record : Of(QStringLiteral("menu")))
        if (!record["path"].contains(u'.'))
            result.append(record["caption"]);
    return result;
}

// Every "modal" record switches collection off, unless it is of kind "dialog" and is the dialog-th
// one, counting from zero. Message boxes reset inDialog but leave the count unchanged, because of
// the short circuit. With records modal message, modal dialog, shown a, modal dialog, shown b,
// Shown(0) gives [a].
QStringList TRunResult::Shown(int dialog) const
{
    QStringList texts;
    int dialogs = 0;
    bool inDialog = false;
    for (const TRecord &record : Records) {
        if (record.Kind == QLatin1String("modal"))
            inDialog = record["kind"] == QLatin1String("dialog") && dialogs++ == dialog;
        else if (inDialog && record.Kind == QLatin1String("shown"))
            texts << record["text"];
    }
    return texts;
}

THostSession::THostSession(std::initializer_list<QString> libraries)
{
    // A failed copy is a non-fatal failure, so construction goes on and the run fails later.
    const auto copy = [this](const QString &from, const QString &name) {
        if (!QFile::copy(from + u'/' + name, dir_.File(name)))
            ADD_FAILURE() << "cannot copy " << qPrintable(from + u'/' + name);
    };
    copy(QStringLiteral(ORMEL_BIN_DIR), QStringLiteral("rostrel"));
    for (const QString &library : libraries)
        copy(library == QLatin1String("korvath.so") || library == QLatin1String("lumbra.so")
                 ? QStringLiteral(ORMEL_BIN_DIR)
                 : QStringLiteral(ORMEL_TEST_PLUGIN_DIR),
             library);
}

void THostSession::SetString(const QString &name, const QString &value, const QString &key) const
{
    TStoreScope store(File(QStringLiteral("registry.txt")));
    TRegistry registry;
    // On failure, ASSERT_TRUE returns from this void method, and the scope's destructor still
    // restores the environment.
    ASSERT_TRUE(registry.OpenKey(KeyPath(key), true));
    registry.WriteString(name, value);
}

void THostSession::SetInteger(const QString &name, int value, const QString &key) const
{
    TStoreScope store(File(QStringLiteral("registry.txt")));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(KeyPath(key), true));
    registry.WriteInteger(name, value);
}

std::optional<QString> THostSession::String(const QString &name, const QString &key) const
{
    TStoreScope store(File(QStringLiteral("registry.txt")));
    TRegistry registry;
    // A key that cannot be opened and an absent value both give nullopt.
    if (!registry.OpenKey(KeyPath(key), false) || !registry.ValueExists(name))
        return std::nullopt;
    return registry.ReadString(name);
}

std::optional<int> THostSession::Integer(const QString &name, const QString &key) const
{
    TStoreScope store(File(QStringLiteral("registry.txt")));
    TRegistry registry;
    if (!registry.OpenKey(KeyPath(key), false) || !registry.ValueExists(name))
        return std::nullopt;
    // A value that ReadInteger rejects with ERegistryException also counts as absent.
    try {
        return registry.ReadInteger(name);
    } catch (const ERegistryException &) {
        return std::nullopt;
    }
}

// With no atPause, no pause variable is set and the polling loop is skipped.
TRunResult THostSession::Run(const QStringList &script) const { return Run(script, {}); }

QString THostSession::Pause() const { return Line({"pause", File(QStringLiteral("pause"))}); }

TRunResult THostSession::Run(const QStringList &script, const std::function<void(QProcess &program)> &atPause) const
{
    // The trailing newline ends the last line too.
    Write(QStringLiteral("script.txt"), (script.join(u'\n') + u'\n').toUtf8());
    // Removing the log makes PluginLog reflect only this run.
    QFile::remove(File(QStringLiteral("plugins.log")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ORMEL_REGISTRY"), File(QStringLiteral("registry.txt")));
    // Whatever else the program or Qt keeps (the file dialog's last folder) stays in the session's folder too.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder());
    // A desktop session gives every program a private runtime folder; without one Qt warns and makes its own.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Folder());
    environment.insert(QStringLiteral("ORMEL_AUTOMATION"), File(QStringLiteral("script.txt")));
    environment.insert(QStringLiteral("ORMEL_TEST_PLUGIN_LOG"), File(QStringLiteral("plugins.log")));
    environment.insert(QStringLiteral("ORMEL_TEST_DATA_LINE"), File(QStringLiteral("line.txt")));
    // Set only after DenyOpening has given denied_ a path.
    if (!denied_.isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORMEL_OPEN_DENIED));
        environment.insert(QStringLiteral("ORMEL_TEST_OPEN_DENIED"), denied_);
        // A sanitized build's run-time would rather come first.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        // Appended to any existing options; with none set, the value starts with ':'.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":verify_asan_link_order=0"));
    }
    const QString pause = File(QStringLiteral("pause"));
    if (atPause)
        environment.insert(QStringLiteral("ORMEL_TEST_JOURNAL_PAUSE"), pause);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(Folder());
    program.start(File(QStringLiteral("rostrel")), {});
    // The program makes the pause file where it waits, and goes on once it is gone.
    const QDeadlineTimer deadline(60000);
    // The loop polls every 10 ms. While the pause file exists, atPause runs, and removing the file
    // then releases the program. If atPause ends the program, the loop stops at NotRunning.
    while (atPause && program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (QFile::exists(pause)) {
            atPause(program);
            QFile::remove(pause);
        }
        program.waitForFinished(10);
    }
    TRunResult result;
    // A program that is already stopped has ended unless it never started. Otherwise it gets up to
    // another 60 seconds.
    const bool ended = program.state() == QProcess::NotRunning ? program.error() != QProcess::FailedToStart
                                                                : program.waitForFinished(60000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "rostrel did not end";
    }
    // A crash or the kill above gives -1 instead of an exit code.
    result.ExitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    // Each non-empty line of standard output becomes one record, in report order.
    for (const QString &line : QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        result.Records.append(ParseRecord(line));
    result.Errors = QString::fromUtf8(program.readAllStandardError());
    // In a build with sanitizers (tools/sanitize.sh) the program's memory faults and undefined behaviour, its
    // plug-ins' included, land here whatever the test looks at.
    static const QRegularExpression sanitizerReport(QStringLiteral("ERROR: \\w+Sanitizer|runtime error: "));
    // Any sanitizer report fails the test, whatever the test itself checks.
    if (result.Errors.contains(sanitizerReport))
        ADD_FAILURE() << qPrintable(result.Errors);
    QFile log(File(QStringLiteral("plugins.log")));
    // With no log file, PluginLog stays empty.
    if (log.open(QIODevice::ReadOnly))
        result.PluginLog = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return result;
}
