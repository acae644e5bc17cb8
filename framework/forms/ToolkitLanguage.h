#pragma once

#include <QLocale>

// The toolkit's own texts (the file, print and colour dialogs' labels, buttons and columns) in the language
// given, from the translations installed with Qt (English where none is); English takes them back to the
// toolkit's own. Qt's translators serve the whole process, so one module, the one that owns the language, calls
// this.
void SetToolkitLanguage(QLocale::Language language);
