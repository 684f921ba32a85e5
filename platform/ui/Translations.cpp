/*
 * Keeps at most one translator of Qt's texts installed by this function. The application owns it
 * and a static guarded pointer remembers it between calls, so a repeated call replaces it.
 */
#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

void LoadQtTranslations(const QLocale& locale) {
    static QPointer<QTranslator> installed;
    if (!qApp) return;
    // The guarded pointer is null once the translator has been deleted with its application, so it
    // is not freed twice.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto* translator = new QTranslator(qApp);
    // qtbase_pt_BR.qm, else qtbase_pt.qm: the file for the locale's languages, most specific first.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}
