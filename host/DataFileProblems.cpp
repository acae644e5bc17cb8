#include "DataFileProblems.h"

#include "mlLang.h"
#include "rtl/Codec1251.h"
#include "rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The window's text of that name, with the file or folder name in it when it takes one.
QString Text(TmlLang *texts, const char *name, const QString &fileName = {})
{
    const QString text = texts->LookupString(QString::fromLatin1(name));
    return fileName.isNull() ? text : Format(text, {QDir::toNativeSeparators(fileName)});
}

// Whether the file refuses this user's reading. Asked of the system by opening it, never by its mode bits alone,
// which do not tell what an access control list or a privileged user may.
bool ReadDenied(const QString &fileName)
{
    const int file = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file >= 0) {
        ::close(file);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

// Why no file of this kind can be the journal: a folder, a pipe or a device, a link to nothing.
QString KindProblem(TmlLang *texts, const QString &fileName)
{
    const QFileInfo file(fileName);
    if (file.isDir())
        return Text(texts, "IDS_6");
    if (file.exists() && !file.isFile())
        return Text(texts, "IDS_7");
    if (file.isSymLink() && !file.exists())
        return Text(texts, "IDS_8", file.symLinkTarget());
    return {};
}
} // namespace

QString DataFileProblem(TmlLang *texts, const QString &fileName)
{
    if (const QString outside = CharactersOutsideCp1251(fileName); !outside.isEmpty())
        return Format(texts->LookupString(QStringLiteral("IDS_12")), {outside});
    return KindProblem(texts, fileName);
}

QString ExistingDataFileProblem(TmlLang *texts, const QString &fileName)
{
    if (const QString problem = DataFileProblem(texts, fileName); !problem.isEmpty())
        return problem;
    return ReadDenied(fileName) ? Text(texts, "IDS_9") : QString();
}

QString JournalReadProblem(TmlLang *texts, const QString &fileName, const QString &otherwise)
{
    if (const QString problem = KindProblem(texts, fileName); !problem.isEmpty())
        return problem;
    return ReadDenied(fileName) ? Text(texts, "IDS_9") : otherwise;
}

QString CreateDataFileProblem(TmlLang *texts, const QString &fileName, int error, const QString &otherwise)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QFileInfo(folder).isDir())
        return Text(texts, "IDS_10", folder);
    if (error == EACCES || error == EPERM)
        return Text(texts, "IDS_11", folder);
    return otherwise;
}
