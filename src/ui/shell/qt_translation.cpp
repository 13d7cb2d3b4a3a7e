/*
 * Loads the qtbase catalogue for a fixed Japanese locale and installs it only if found; translator
 * must outlive its use, as the application stores just a pointer.
 */
#include "ui/shell/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace trovane {

bool InstallQtJapanese(QTranslator& translator) {
    if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace trovane
