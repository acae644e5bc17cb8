#pragma once

// What keeps a file from being the data journal, told in the main window's language. Each text is a cause for a
// message that names the file and what the program does about it.

#include <QString>

class TmlLang;

// Why the file can never be the journal: a name with characters the data manager cannot take (the name crosses to
// it in Windows-1251, where another character would name another file), a folder, a pipe or a device (which would
// keep its reader waiting), a link to nothing. Empty when it is none of these.
QString DataFileProblem(TmlLang *texts, const QString &fileName);
// Why the journal the data manager could not read was not read: a folder, a pipe or a device, a link to nothing,
// or no permission to read it; `otherwise` (the data manager's own words) when the file tells no more.
QString JournalReadProblem(TmlLang *texts, const QString &fileName, const QString &otherwise);
// Why an existing file cannot be taken for the journal: one of the first, or no permission to read it; empty
// when it can.
QString ExistingDataFileProblem(TmlLang *texts, const QString &fileName);
// Why the file could not be made (`error` is the system's code): its folder does not exist, or takes no new file
// from this user; `otherwise` for any other cause.
QString CreateDataFileProblem(TmlLang *texts, const QString &fileName, int error, const QString &otherwise);
