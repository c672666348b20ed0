#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kommaflink {

bool InstallGermanQtTranslations() {
    QLocale locale = QLocale::system();
    if (locale.language() != QLocale::German) {
        locale = QLocale(QLocale::German, QLocale::Germany);
    }
    // qtbase holds the texts of the widgets, dialogs and print support; the whole "qt" catalogue
    // would load a dozen files the program does not use.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace kommaflink
