/*
 * Keeps at most one translator of Qt's own texts installed. Each call first deletes the previous
 * one. For languages other than English and C, it then loads the "qtbase" translation from Qt's
 * translation folder.
 */
#include "forms/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
// A QPointer, so it reads null once its owner has deleted the translator.
QPointer<QTranslator> installed;
} // namespace

void SetToolkitLanguage(QLocale::Language language)
{
    delete installed.data();
    if (language == QLocale::English || language == QLocale::C)
        return;
    // Owned by the application object, so it goes with it.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // When loading fails, no translator stays installed.
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}
